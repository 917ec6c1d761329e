/*
 * Converts between calendar fields and a count of seconds since 1970, and does date arithmetic on
 * that count. AddSeconds goes to seconds and back, so carries across minutes, days, months and
 * years need no code of their own.
 */
#include "platform/format/date_time.h"

#include <chrono>

#include "platform/format/clock.h"

namespace tr {
namespace {

using namespace std::chrono;

constexpr std::int64_t kSecondsPerDay = 86400;

}  // namespace

DateTime DateTime::Now() { return Clock::Now(); }

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || year > 9999) return false;
  const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  // ok() rejects days the month lacks, such as 29 February 2023.
  if (month < 1 || month > 12 || day < 1 || !date.ok()) return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::int64_t DateTime::TotalSeconds() const {
  const sys_days days{std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                      std::chrono::day(static_cast<unsigned>(day))};
  // 1970-01-02 01:00:00 gives 1 * 86400 + 3600 = 90000.
  return static_cast<std::int64_t>(days.time_since_epoch().count()) * kSecondsPerDay + hour * 3600 +
         minute * 60 + second;
}

DateTime DateTime::FromTotalSeconds(std::int64_t seconds) {
  std::int64_t days = seconds / kSecondsPerDay;
  std::int64_t rest = seconds % kSecondsPerDay;
  // Division truncates towards zero, so times before 1970 need a borrow: -1 gives day 0, rest -1,
  // which becomes day -1, rest 86399, or 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  const year_month_day date{sys_days{std::chrono::days{days}}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(rest / 3600),
          static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const { return FromTotalSeconds(TotalSeconds() + seconds); }

// Negative when `later` is in fact earlier; 90 minutes ahead gives 1.5.
double DateTime::HoursUntil(const DateTime& later) const {
  return static_cast<double>(later.TotalSeconds() - TotalSeconds()) / 3600.0;
}

}  // namespace tr
