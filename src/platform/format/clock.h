#pragma once
#include <cstdint>
#include <optional>

#include "platform/format/date_time.h"

namespace tr {

// The wall clock that DateTime::Now reads. Normally the system's local time; tests and the
// automation driver can stop it at a given moment and move it on, so that "24 hours later"
// happens on demand and the same way every run. Goes back to the system clock when the
// engine goes.
class Clock {
 public:
  static DateTime Now();
  // Stops the clock at `moment`.
  static void Set(const DateTime& moment);
  // Moves the clock on (a stopped clock stays stopped; the system clock gets an offset).
  static void Advance(std::int64_t seconds);
  static void UseSystem();
  static bool IsSet();
};

}  // namespace tr
