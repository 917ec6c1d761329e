/*
 * Writes a moment as fixed-width text and reads it back, testing length and separators first, then
 * digits, then the calendar.
 */
#include "app/driver/clock_text.h"

#include <cstdio>

namespace tr {
namespace {

// Reads `digits` decimal digits at `at`, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t digits) {
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string ClockText(const DateTime& moment) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", moment.year, moment.month, moment.day, moment.hour,
                moment.minute, moment.second);
  return text;
}

std::optional<DateTime> ParseClockText(std::string_view text) {
  // YYYY-MM-DD HH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // A field with a non-digit comes back as -1, so "2026-1x-05 10:00:00" gives month -1, and it is
  // left to IsValid below to refuse the moment.
  DateTime moment{Digits(text, 0, 4), Digits(text, 5, 2),  Digits(text, 8, 2),
                  Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2)};
  if (!moment.IsValid()) return std::nullopt;
  return moment;
}

}  // namespace tr
