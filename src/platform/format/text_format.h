#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/format/culture_info.h"

namespace tr {

// One argument of a composite format string.
class FormatArg {
 public:
  using Value = std::variant<std::string, std::int64_t, std::uint64_t, double, float, bool>;

  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(const char* text) : value_(std::string(text)) {}
  FormatArg(const std::string& text) : value_(text) {}
  FormatArg(bool value) : value_(value) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) : value_(value) {}
  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  FormatArg(T value) {
    if constexpr (std::is_signed_v<T>) {
      value_ = static_cast<std::int64_t>(value);
    } else {
      value_ = static_cast<std::uint64_t>(value);
    }
  }

  const Value& Get() const { return value_; }

 private:
  Value value_;
};

// Composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for braces.
// Numbers take D, F, N and X formats with an optional precision ("{0:D2}", "{0:F1}");
// without one they print the shortest form that reads back the same; bools print True/False.
// A bad format string throws FormatError naming the problem.
std::string FormatWith(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::vector<FormatArg> list{FormatArg(args)...};
  return FormatWith(CultureInfo::Current(), format, list);
}

// The culture-aware text of one value, as "{0}" would print it.
std::string ToText(const FormatArg& value, std::string_view format = {},
                   const CultureInfo& culture = CultureInfo::Current());

}  // namespace tr
