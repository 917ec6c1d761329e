#pragma once
#include <cstdint>

namespace tr {

// A calendar date and wall-clock time with no time zone, to the second (what the game
// stores as text and compares in hours).
struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // The local wall clock, as Clock gives it (settable in tests and by the driver).
  static DateTime Now();
  static bool IsValid(int year, int month, int day, int hour, int minute, int second);
  static DateTime FromTotalSeconds(std::int64_t seconds);

  bool IsValid() const { return IsValid(year, month, day, hour, minute, second); }
  // Seconds since 1970-01-01 00:00:00 of the same calendar (negative before it).
  std::int64_t TotalSeconds() const;
  DateTime AddSeconds(std::int64_t seconds) const;
  double HoursUntil(const DateTime& later) const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace tr
