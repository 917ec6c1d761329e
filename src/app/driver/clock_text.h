#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/format/date_time.h"

namespace tr {

// The driver's one way to write a moment, whatever the game's culture: "2026-12-25 10:00:00"
// ("T" between date and time is read too).
std::string ClockText(const DateTime& moment);
// Nothing for any other text or a moment that is no calendar date (30 February, 25:00).
std::optional<DateTime> ParseClockText(std::string_view text);

}  // namespace tr
