#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tr {

// The few culture settings the game formats and parses with. The process has one current
// culture (invariant until set).
class CultureInfo {
 public:
  static const CultureInfo& Invariant();
  static const CultureInfo& EnUs();
  // By name: "en-US" (any case) or "" for the invariant culture.
  static std::optional<CultureInfo> Get(std::string_view name);

  static const CultureInfo& Current();
  static void SetCurrent(const CultureInfo& culture);

  const std::string& Name() const { return name_; }
  bool TwelveHourClock() const { return twelveHourClock_; }
  const std::string& AmDesignator() const { return am_; }
  const std::string& PmDesignator() const { return pm_; }
  char DecimalSeparator() const { return '.'; }
  char GroupSeparator() const { return ','; }

 private:
  CultureInfo(std::string name, bool twelveHourClock, std::string am, std::string pm);

  std::string name_;
  bool twelveHourClock_;
  std::string am_;
  std::string pm_;
};

}  // namespace tr
