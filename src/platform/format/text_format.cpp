/*
 * Expands composite format strings and turns single values into text. FormatWith runs a one-use
 * CompositeFormatter, which copies literal text, parses the items in braces and passes the chosen
 * argument with its format to ToText. ToText branches on the type the argument holds: numbers have
 * their format parsed into a NumberFormat and go on to FormatInteger or FormatReal, which share
 * Fixed for rounding and Grouped for separators.
 */
#include "platform/format/text_format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/format/format_error.h"

namespace tr {
namespace {

struct NumberFormat {
  char kind = 'G';  // G (shortest), D, F, N, X
  bool upper = true;
  int precision = -1;  // -1: the kind's default
};

NumberFormat ParseNumberFormat(std::string_view format) {
  NumberFormat result;
  if (format.empty()) return result;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  result.kind = letter;
  result.upper = format[0] == letter;
  const std::string_view digits = format.substr(1);
  if (letter != 'G' && letter != 'D' && letter != 'F' && letter != 'N' && letter != 'X') {
    throw FormatError("Format \"" + std::string(format) + "\" is not supported (use D, F, N or X)");
  }
  if (!digits.empty()) {
    int precision = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
    // from_chars must consume the whole rest, so "D2x" is refused. The cap of 99 also keeps Fixed
    // within its buffer: 309 whole digits, a point and 119 decimals come to 429 characters, under
    // 512.
    if (error != std::errc() || end != digits.data() + digits.size() || precision > 99) {
      throw FormatError("Format \"" + std::string(format) + "\" has a bad precision");
    }
    result.precision = precision;
  }
  return result;
}

// Takes plain digits with an optional minus and a '.', and puts in the culture's separators. The
// sign comes off first, or -123 would gain a separator right after the minus.
std::string Grouped(std::string digits, const CultureInfo& culture) {
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  const auto point = digits.find('.');
  std::string whole = digits.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
  // Working from the right keeps the remaining positions valid: 1234567 is split at 4, then at 1,
  // giving 1, 234 and 567.
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) {
    whole.insert(static_cast<std::size_t>(at), 1, culture.GroupSeparator());
  }
  std::string result = (negative ? "-" : "") + whole;
  if (!fraction.empty()) result += culture.DecimalSeparator() + fraction;
  return result;
}

// T stays float or double because the shortest digits depend on it: 0.1f gives 0.1, but widened to
// double first it would give 0.10000000149011612.
template <typename T>
std::string Shortest(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  std::string result(text, end);
  for (char& c : result) {
    if (c == 'e') c = 'E';
  }
  return result;
}

// Fixed-point digits rounded half away from zero (2.25 -> "2.3"), as people expect, where
// printf would round the tie to even.
std::string Fixed(double value, int precision) {
  if (!std::isfinite(value)) return Shortest(value);
  char text[512];
  // Twenty extra digits leave the rounding to the code below; printf's own rounding happens far to
  // the right of the cut.
  std::snprintf(text, sizeof text, "%.*f", precision + 20, std::fabs(value));
  std::string digits(text);
  // Index of the first dropped digit. For 2.25 at precision 1 it is 3, the digit there is 5, and
  // the kept 2.2 becomes 2.3.
  const std::size_t cut = digits.find('.') + 1 + static_cast<std::size_t>(precision);
  const bool roundUp = digits[cut] >= '5';
  digits.resize(precision == 0 ? cut - 1 : cut);
  // Carries leftwards through nines and over the point: 9.96 at precision 1 keeps 9.9, turns both
  // nines to 0 and gains a leading 1, giving 10.0.
  for (std::size_t i = digits.size(); roundUp && i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      break;
    }
    digits[i] = '0';
    if (i == 0) digits.insert(0, 1, '1');
  }
  // A negative value that rounds to nothing loses its sign, so -0.04 at precision 1 prints 0.0.
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  return (value < 0 && !zero ? "-" : "") + digits;
}

template <typename T>
std::string FormatInteger(T value, const NumberFormat& format, const CultureInfo& culture) {
  switch (format.kind) {
    case 'G': return std::to_string(value);
    case 'D': {
      std::string digits = std::to_string(value);
      const bool negative = digits[0] == '-';
      // Zeros go between the sign and the digits, and the sign is not counted: -5 as D3 is -005.
      if (negative) digits.erase(0, 1);
      if (static_cast<int>(digits.size()) < format.precision) {
        digits.insert(0, static_cast<std::size_t>(format.precision) - digits.size(), '0');
      }
      return (negative ? "-" : "") + digits;
    }
    case 'X': {
      char text[32];
      std::snprintf(text, sizeof text, format.upper ? "%0*llX" : "%0*llx", std::max(format.precision, 1),
                    static_cast<unsigned long long>(value));
      return text;
    }
    case 'F': return Fixed(static_cast<double>(value), format.precision < 0 ? 2 : format.precision);
    default: return Grouped(Fixed(static_cast<double>(value), format.precision < 0 ? 2 : format.precision), culture);
  }
}

template <typename T>
std::string FormatReal(T value, const NumberFormat& format, const CultureInfo& culture) {
  switch (format.kind) {
    case 'G': return Shortest(value);
    case 'F': return Fixed(static_cast<double>(value), format.precision < 0 ? 2 : format.precision);
    case 'N': return Grouped(Fixed(static_cast<double>(value), format.precision < 0 ? 2 : format.precision), culture);
    default: throw FormatError(std::string("Format ") + format.kind + " needs a whole number");
  }
}

// A cursor over the format string that appends to out_. It holds a reference and views, so it must
// not outlive the culture, format and arguments it was given; FormatWith uses it as a temporary.
class CompositeFormatter {
 public:
  CompositeFormatter(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args)
      : culture_(culture), format_(format), args_(args) {}

  std::string Run() {
    while (pos_ < format_.size()) {
      const char c = format_[pos_];
      // Doubled braces are tested before single ones, so {{0}} comes out as {0} and is not taken
      // for an item.
      if (c == '{' && Next() == '{') {
        out_ += '{';
        pos_ += 2;
      } else if (c == '}' && Next() == '}') {
        out_ += '}';
        pos_ += 2;
      } else if (c == '{') {
        ++pos_;
        Item();
      } else if (c == '}') {
        Fail("a '}' without its '{' (write \"}}\" for a brace)");
      } else {
        out_ += c;
        ++pos_;
      }
    }
    return out_;
  }

 private:
  void Item() {
    const std::size_t index = ReadNumber("an argument index");
    // Fail never returns, so args_ is indexed below only with a valid index.
    if (index >= args_.size()) {
      Fail("index " + std::to_string(index) + " but only " + std::to_string(args_.size()) + " argument(s)");
    }
    SkipSpaces();
    long alignment = 0;
    if (Peek() == ',') {
      ++pos_;
      SkipSpaces();
      const bool left = Peek() == '-';
      if (left) ++pos_;
      alignment = static_cast<long>(ReadNumber("an alignment"));
      if (left) alignment = -alignment;
      SkipSpaces();
    }
    std::string_view itemFormat;
    if (Peek() == ':') {
      const std::size_t from = ++pos_;
      while (pos_ < format_.size() && format_[pos_] != '}' && format_[pos_] != '{') ++pos_;
      itemFormat = format_.substr(from, pos_ - from);
    }
    if (Peek() != '}') Fail("'}' to close the item");
    ++pos_;
    Align(ToText(args_[index], itemFormat, culture_), alignment);
  }

  // Positive alignment pads on the left, negative on the right: 42 at 5 gets three spaces before
  // it, at -5 three after. Longer text is not cut.
  void Align(const std::string& text, long alignment) {
    const auto width = static_cast<std::size_t>(std::labs(alignment));
    const std::string padding(text.size() < width ? width - text.size() : 0, ' ');
    out_ += alignment < 0 ? text + padding : padding + text;
  }

  std::size_t ReadNumber(const char* what) {
    const std::size_t from = pos_;
    std::size_t value = 0;
    while (pos_ < format_.size() && std::isdigit(static_cast<unsigned char>(format_[pos_]))) {
      value = value * 10 + static_cast<std::size_t>(format_[pos_] - '0');
      // Checked at each digit, so the value cannot overflow however many digits follow, and
      // padding stays bounded.
      if (value > 1000000) Fail(std::string(what) + " that is not so large");
      ++pos_;
    }
    if (pos_ == from) Fail(what);
    return value;
  }

  void SkipSpaces() {
    while (Peek() == ' ') ++pos_;
  }
  char Peek() const { return pos_ < format_.size() ? format_[pos_] : '\0'; }
  char Next() const { return pos_ + 1 < format_.size() ? format_[pos_ + 1] : '\0'; }

  [[noreturn]] void Fail(const std::string& problem) const {
    throw FormatError("Bad format string \"" + std::string(format_) + "\" at position " + std::to_string(pos_) +
                      ": expected " + problem);
  }

  const CultureInfo& culture_;
  std::string_view format_;
  std::span<const FormatArg> args_;
  std::size_t pos_ = 0;
  std::string out_;
};

}  // namespace

std::string ToText(const FormatArg& value, std::string_view format, const CultureInfo& culture) {
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // Strings and bools ignore the format without parsing it, so no format is refused for
        // them.
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_floating_point_v<T>) {
          return FormatReal(v, ParseNumberFormat(format), culture);
        } else {
          return FormatInteger(v, ParseNumberFormat(format), culture);
        }
      },
      value.Get());
}

std::string FormatWith(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args) {
  return CompositeFormatter(culture, format, args).Run();
}

}  // namespace tr
