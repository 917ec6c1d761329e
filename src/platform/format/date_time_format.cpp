/*
 * Turns a DateTime into month/day/year text for a culture and reads such text back. Formatting
 * picks between a padded 24-hour layout and an unpadded 12-hour one. Parsing runs a one-use cursor
 * over the text, whose steps return false at the first mismatch, so the chain stops there with the
 * message already written. Parse is TryParse with that message thrown as a FormatError.
 */
#include "platform/format/date_time_format.h"

#include <cctype>
#include <cstdio>

#include "platform/format/format_error.h"

namespace tr {
namespace {

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// The cast matters because the cctype functions are undefined for negative char values, which
// bytes above 127 become where char is signed.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Reads the text left to right; every failure names the position and what was expected.
class DateTimeParser {
 public:
  explicit DateTimeParser(std::string_view text) : text_(text) {}

  std::optional<DateTime> Parse(std::string* error) {
    error_ = error;
    SkipSpaces();
    DateTime value;
    // Each step moves pos_ past what it read, and || stops at the first failure, so the message
    // describes the earliest mismatch.
    if (!Number(1, 2, value.month, "a month") || !Expect('/') || !Number(1, 2, value.day, "a day") ||
        !Expect('/') || !Number(4, 4, value.year, "a four-digit year")) {
      return std::nullopt;
    }
    // A date alone is enough and leaves the time at 00:00:00, even with spaces after it.
    const bool spaced = SkipSpaces();
    if (!AtEnd()) {
      const bool timeRead = spaced ? Time(value) : Fail("a space before the time");
      if (!timeRead) return std::nullopt;
    }
    SkipSpaces();
    if (!AtEnd()) {
      Fail("the end of the text");
      return std::nullopt;
    }
    // Number checks digit counts, not ranges, so 13/45/2026 gets this far. No single position is
    // to blame, hence none in the message.
    if (!value.IsValid()) {
      Fail("a date and time that exist", false);
      return std::nullopt;
    }
    return value;
  }

 private:
  bool Time(DateTime& value) {
    if (!Number(1, 2, value.hour, "an hour") || !Expect(':') || !Number(2, 2, value.minute, "two-digit minutes")) {
      return false;
    }
    if (Peek() == ':' && (++pos_, !Number(2, 2, value.second, "two-digit seconds"))) return false;
    SkipSpaces();
    if (AtEnd()) return true;
    const std::size_t designatorAt = pos_;
    bool pm = false;
    if (!Designator(pm)) return false;
    if (value.hour < 1 || value.hour > 12) {
      pos_ = designatorAt;
      return Fail("an hour from 1 to 12 before AM or PM", false);
    }
    // The remainder turns 12 into 0 before the half-day is added: 12 AM gives 0, 12 PM gives 12
    // and 4 PM gives 16.
    value.hour = value.hour % 12 + (pm ? 12 : 0);
    return true;
  }

  bool Designator(bool& pm) {
    std::string word;
    while (!AtEnd() && std::isalpha(static_cast<unsigned char>(Peek()))) {
      word += static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
    }
    if (word == "AM" || word == "PM") {
      pm = word == "PM";
      return true;
    }
    return Fail("AM or PM");
  }

  bool Number(int minDigits, int maxDigits, int& out, const char* what) {
    int digits = 0;
    int value = 0;
    while (digits < maxDigits && !AtEnd() && IsDigit(Peek())) {
      value = value * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    // A digit left over after maxDigits is a failure too, so 123/4/2026 is refused at the month
    // instead of being split.
    if (digits < minDigits || (!AtEnd() && IsDigit(Peek()))) return Fail(what);
    out = value;
    return true;
  }

  bool Expect(char c) {
    if (Peek() != c) return Fail(std::string("'") + c + "'");
    ++pos_;
    return true;
  }

  bool SkipSpaces() {
    const std::size_t from = pos_;
    while (!AtEnd() && IsSpace(Peek())) ++pos_;
    return pos_ > from;
  }

  // Always false, so that a failing step can return it.
  bool Fail(const std::string& expected, bool withPosition = true) {
    if (error_ != nullptr) {
      *error_ = "\"" + std::string(text_) + "\" is not a date and time: expected " + expected;
      if (withPosition) *error_ += " at position " + std::to_string(pos_);
    }
    return false;
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The '\0' at the end lets Expect and the colon test compare without a bounds check of their
  // own.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string* error_ = nullptr;
};

}  // namespace

std::string DateTimeFormat::Format(const DateTime& value, const CultureInfo& culture) {
  const std::string year = std::to_string(value.year);
  const std::string paddedYear = std::string(year.size() < 4 ? 4 - year.size() : 0, '0') + year;
  if (!culture.TwelveHourClock()) {
    return TwoDigits(value.month) + "/" + TwoDigits(value.day) + "/" + paddedYear + " " + TwoDigits(value.hour) +
           ":" + TwoDigits(value.minute) + ":" + TwoDigits(value.second);
  }
  // Hours 0 and 12 both show as 12, and 13 shows as 1; the designator tells the halves apart.
  const int hour12 = value.hour % 12 == 0 ? 12 : value.hour % 12;
  const std::string& designator = value.hour < 12 ? culture.AmDesignator() : culture.PmDesignator();
  return std::to_string(value.month) + "/" + std::to_string(value.day) + "/" + paddedYear + " " +
         std::to_string(hour12) + ":" + TwoDigits(value.minute) + ":" + TwoDigits(value.second) + " " + designator;
}

std::optional<DateTime> DateTimeFormat::TryParse(std::string_view text, const CultureInfo&, std::string* error) {
  // Both cultures write month/day/year; the parser takes either clock.
  return DateTimeParser(text).Parse(error);
}

DateTime DateTimeFormat::Parse(std::string_view text, const CultureInfo& culture) {
  std::string error;
  auto value = TryParse(text, culture, &error);
  if (!value) throw FormatError(error);
  return *value;
}

}  // namespace tr
