/*
 * Keeps two fixed cultures and one replaceable current culture, each a function-local static built
 * on first use. Get looks a culture up by name, and SetCurrent overwrites the current one and
 * registers a reset to invariant.
 */
#include "platform/format/culture_info.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/core/engine_reset.h"

namespace tr {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

CultureInfo& CurrentCulture() {
  // A copy, so SetCurrent leaves the invariant culture untouched; a reference from Current() sees
  // later changes.
  static CultureInfo current = CultureInfo::Invariant();
  return current;
}

}  // namespace

CultureInfo::CultureInfo(std::string name, bool twelveHourClock, std::string am, std::string pm)
    : name_(std::move(name)), twelveHourClock_(twelveHourClock), am_(std::move(am)), pm_(std::move(pm)) {}

const CultureInfo& CultureInfo::Invariant() {
  static const CultureInfo invariant("", false, "AM", "PM");
  return invariant;
}

const CultureInfo& CultureInfo::EnUs() {
  static const CultureInfo enUs("en-US", true, "AM", "PM");
  return enUs;
}

std::optional<CultureInfo> CultureInfo::Get(std::string_view name) {
  if (name.empty()) return Invariant();
  if (EqualsNoCase(name, "en-US")) return EnUs();
  return std::nullopt;
}

const CultureInfo& CultureInfo::Current() { return CurrentCulture(); }
void CultureInfo::SetCurrent(const CultureInfo& culture) {
  EngineReset::Register("CultureInfo", [] { CurrentCulture() = CultureInfo::Invariant(); });
  CurrentCulture() = culture;
}

}  // namespace tr
