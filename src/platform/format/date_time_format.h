#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/format/culture_info.h"
#include "platform/format/date_time.h"

namespace tr {

// The general date-and-time form of a culture:
//   en-US      "M/d/yyyy h:mm:ss tt"   12/3/2026 4:05:09 PM
//   invariant  "MM/dd/yyyy HH:mm:ss"   12/03/2026 16:05:09
// Parsing takes either culture's form: month/day/four-digit year, then optionally a time
// (hours:minutes, optional :seconds) with an optional AM/PM designator.
class DateTimeFormat {
 public:
  static std::string Format(const DateTime& value, const CultureInfo& culture = CultureInfo::Current());
  // Throws FormatError naming what is wrong.
  static DateTime Parse(std::string_view text, const CultureInfo& culture = CultureInfo::Current());
  static std::optional<DateTime> TryParse(std::string_view text,
                                          const CultureInfo& culture = CultureInfo::Current(),
                                          std::string* error = nullptr);
};

}  // namespace tr
