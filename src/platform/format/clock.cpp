/*
 * Tells the time from one static state: either a stopped moment, or an offset added to the
 * system's local time. Set and Advance change that state, and both register the reset that clears
 * it. Now reads it, and a stopped moment wins.
 */
#include "platform/format/clock.h"

#include <chrono>
#include <ctime>

#include "platform/core/engine_reset.h"

namespace tr {
namespace {

struct ClockState {
  std::optional<DateTime> fixed;
  std::int64_t offset = 0;  // seconds added to the system clock
};

ClockState& State() {
  static ClockState state;
  return state;
}

void RegisterReset() { EngineReset::Register("Clock", [] { Clock::UseSystem(); }); }

DateTime SystemNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

DateTime Clock::Now() {
  const ClockState& s = State();
  if (s.fixed) return *s.fixed;
  DateTime now = SystemNow();
  return s.offset == 0 ? now : now.AddSeconds(s.offset);
}

void Clock::Set(const DateTime& moment) {
  RegisterReset();
  State().fixed = moment;
  // Drops earlier advances, so the offset stays 0 while the clock is stopped.
  State().offset = 0;
}

void Clock::Advance(std::int64_t seconds) {
  RegisterReset();
  ClockState& s = State();
  if (s.fixed)
    s.fixed = s.fixed->AddSeconds(seconds);
  else
    s.offset += seconds;
}

void Clock::UseSystem() { State() = {}; }

bool Clock::IsSet() { return State().fixed.has_value() || State().offset != 0; }

}  // namespace tr
