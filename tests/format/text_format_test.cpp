#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/format/format_error.h"
#include "platform/format/text_format.h"

namespace tr {
namespace {

TEST(TextFormatTest, FillsItemsAndKeepsDoubledBraces) {
  EXPECT_EQ(Format("[LevelMnnager] Track start level {0} with {1}", 12, "\n[a] = b\n"),
            "[LevelMnnager] Track start level 12 with \n[a] = b\n");
  EXPECT_EQ(Format("{0} %", 73.0f), "73 %");
  EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
  // Doubled braces become literal ones: the first pair gives {, then {0} gives 5, then }} gives },
  // and the tail }}{{ gives }{.
  EXPECT_EQ(Format("{{{0}}} }}{{", 5), "{5} }{");
  EXPECT_EQ(Format("no items"), "no items");
  EXPECT_EQ(Format("{0} {1} {2} {3}", true, false, std::int64_t{-9000000000}, std::uint8_t{200}),
            "True False -9000000000 200");
}

TEST(TextFormatTest, NumbersPrintShortestOrByTheirFormat) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // Halves round away from zero, so 2.25 gives 2.3 and -2.25 gives -2.3. A value that rounds to
  // zero loses its sign, as -0.01 does. D counts digits without the sign, so -7 under D3 is -007.
  // Positive alignment pads on the left, negative on the right.
  const std::vector<Case> cases = {
      {Format("{0}", 0.1f), "0.1"},
      {Format("{0}", 2.5), "2.5"},
      {Format("{0}", 1e21), "1E+21"},
      {Format("{0:D2}", 7), "07"},
      {Format("{0:D3}", -7), "-007"},
      {Format("{0:F1}", 2.25), "2.3"},
      {Format("{0:F1}", -2.25), "-2.3"},
      {Format("{0:F0}", 9.5), "10"},
      {Format("{0:F2}", 99.999), "100.00"},
      {Format("{0:F1}", -0.01), "0.0"},
      {Format("{0:F}", 3), "3.00"},
      {Format("{0:N0}", 1234567), "1,234,567"},
      {Format("{0:N2}", -1234.5), "-1,234.50"},
      {Format("{0:X}", 255), "FF"},
      {Format("{0:x4}", 255), "00ff"},
      {Format("[{0,5}]", 42), "[   42]"},
      {Format("[{0,-5}]", "ab"), "[ab   ]"},
      {Format("{0:D2}", "text ignores formats"), "text ignores formats"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(TextFormatTest, BadFormatStringsFailWithWhereAndWhy) {
  struct Case {
    const char* format;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"{1}", "only 1 argument"},
      {"{", "argument index"},
      {"{0", "'}' to close"},
      {"a } b", "without its '{'"},
      {"{x}", "argument index"},
      {"{0,}", "alignment"},
      {"{0:Q}", "not supported"},
      {"{0:Dx}", "bad precision"},
  };
  for (const auto& c : cases) {
    try {
      // One argument is passed throughout, so index 1 is already out of range. Reaching the next
      // line means no exception came, which is recorded as a failure.
      Format(c.format, 1);
      ADD_FAILURE() << c.format << " was accepted";
    } catch (const FormatError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.format << ": " << error.what();
    }
  }
  // D accepts integers only; a fractional value throws instead of being rounded.
  EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
}

}  // namespace
}  // namespace tr
