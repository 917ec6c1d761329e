/*
 * Checks date and time text in both directions, under the en-US and invariant cultures, and the
 * calendar arithmetic beneath it. Most tests pass the culture explicitly; one changes the
 * process-wide current culture and relies on a guard to put it back. Refusals are checked through
 * both the error-string and the throwing entry points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/format/date_time_format.h"
#include "platform/format/format_error.h"

namespace tr {
namespace {

// Resets the culture in its destructor, so the reset also happens when a test leaves early. It
// goes back to the invariant culture, not to whichever one was current before.
struct CultureGuard {
  ~CultureGuard() { CultureInfo::SetCurrent(CultureInfo::Invariant()); }
};

TEST(DateTimeFormatTest, WritesTheGeneralFormOfEachCulture) {
  struct Case {
    DateTime value;
    const char* enUs;
    const char* invariant;
  };
  // The rows cover the 12-hour edges: hour 0 is written as 12 AM, hour 12 as 12 PM and hour 16 as
  // 4 PM. Year 999 is padded to four digits in both cultures.
  const std::vector<Case> cases = {
      {{2026, 12, 3, 16, 5, 9}, "12/3/2026 4:05:09 PM", "12/03/2026 16:05:09"},
      {{2026, 1, 15, 0, 0, 0}, "1/15/2026 12:00:00 AM", "01/15/2026 00:00:00"},
      {{2026, 7, 4, 12, 30, 59}, "7/4/2026 12:30:59 PM", "07/04/2026 12:30:59"},
      {{999, 2, 28, 11, 59, 1}, "2/28/0999 11:59:01 AM", "02/28/0999 11:59:01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeFormat::Format(c.value, CultureInfo::EnUs()), c.enUs);
    EXPECT_EQ(DateTimeFormat::Format(c.value, CultureInfo::Invariant()), c.invariant);
    EXPECT_EQ(DateTimeFormat::Parse(c.enUs, CultureInfo::EnUs()), c.value) << c.enUs;
    EXPECT_EQ(DateTimeFormat::Parse(c.invariant, CultureInfo::Invariant()), c.value) << c.invariant;
  }
}

TEST(DateTimeFormatTest, TheCurrentCultureDecidesTheDefaultForm) {
  CultureGuard guard;
  const DateTime value{2026, 12, 3, 16, 5, 9};
  EXPECT_EQ(DateTimeFormat::Format(value), "12/03/2026 16:05:09");
  // The lookup ignores case but yields the canonical name. An unknown culture gives an empty
  // result, so dereferencing is only valid for a known name.
  CultureInfo::SetCurrent(*CultureInfo::Get("en-us"));
  EXPECT_EQ(CultureInfo::Current().Name(), "en-US");
  EXPECT_EQ(DateTimeFormat::Format(value), "12/3/2026 4:05:09 PM");
  EXPECT_EQ(DateTimeFormat::Parse(DateTimeFormat::Format(value)), value);
  EXPECT_FALSE(CultureInfo::Get("fr-FR"));
}

TEST(DateTimeFormatTest, ParsesTheLooserFormsPeopleAndOtherCulturesWrite) {
  struct Case {
    const char* text;
    DateTime value;
  };
  // Outer spaces and a lower-case marker are accepted, missing seconds count as 0, and a missing
  // time means midnight. A 24-hour time is read even under en-US.
  const std::vector<Case> cases = {
      {"  12/3/2026 4:05:09 pm ", {2026, 12, 3, 16, 5, 9}},
      {"12/3/2026 4:05 PM", {2026, 12, 3, 16, 5, 0}},
      {"12/3/2026", {2026, 12, 3, 0, 0, 0}},
      {"12/03/2026 16:05:09", {2026, 12, 3, 16, 5, 9}},
      {"2/29/2024 12:00:00 AM", {2024, 2, 29, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTimeFormat::Parse(c.text, CultureInfo::EnUs()), c.value) << c.text;
}

TEST(DateTimeFormatTest, RefusesBadTextWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Each reason is a fragment of the expected message. Month 13 and 29 February 2025 are
  // well-formed numbers, so they fail as dates that do not exist rather than as bad syntax.
  const std::vector<Case> cases = {
      {"", "a month"},
      {"garbage", "a month"},
      {"13/1/2026 1:00:00 PM", "exist"},
      {"2/29/2025 1:00:00 PM", "exist"},
      {"12/3/26 4:05:09 PM", "four-digit year"},
      {"12/3/2026 13:05:09 PM", "from 1 to 12"},
      {"12/3/2026 0:05:09 AM", "from 1 to 12"},
      {"12/3/2026 4:5:09 PM", "two-digit minutes"},
      {"12/3/2026 4:05:09 XM", "AM or PM"},
      {"12/3/2026 24:00:00", "exist"},
      {"12/3/2026 4:05:09 PM extra", "end of the text"},
      {"12/3/20264:05", "four-digit year"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DateTimeFormat::TryParse(c.text, CultureInfo::EnUs(), &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    EXPECT_THROW(DateTimeFormat::Parse(c.text, CultureInfo::EnUs()), FormatError) << c.text;
  }
}

TEST(DateTimeTest, HoursBetweenTimesCrossDaysMonthsAndLeapYears) {
  const DateTime start{2024, 2, 28, 23, 0, 0};
  // 2024 is a leap year, so 24 hours after 28 February is the 29th and 48 hours after is 1 March.
  EXPECT_EQ(start.AddSeconds(24 * 3600), (DateTime{2024, 2, 29, 23, 0, 0}));
  EXPECT_EQ(start.AddSeconds(48 * 3600), (DateTime{2024, 3, 1, 23, 0, 0}));
  EXPECT_DOUBLE_EQ(start.HoursUntil({2024, 2, 29, 22, 0, 0}), 23.0);
  EXPECT_DOUBLE_EQ((DateTime{2026, 12, 31, 23, 30, 0}).HoursUntil({2027, 1, 1, 0, 30, 0}), 1.0);
  // A moment just before 1970 must survive the round trip, where a count from that epoch would be
  // negative.
  EXPECT_EQ(DateTime::FromTotalSeconds((DateTime{1969, 12, 31, 23, 59, 59}).TotalSeconds()),
            (DateTime{1969, 12, 31, 23, 59, 59}));
  EXPECT_TRUE(DateTime::Now().IsValid());
}

}  // namespace
}  // namespace tr
