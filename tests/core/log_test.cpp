#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace tr {
namespace {

// The log keeps its latest lines only; an error line written before a long stretch of others
// must still be found by a check for errors since a mark.
TEST(LogTest, AnErrorOutlivesTheLinesTheLogForgets) {
  Log::SetConsoleEnabled(false);
  const std::size_t mark = Log::Mark();
  Log::Error("the fault");
  for (int i = 0; i < 5000; ++i) Log::Info("line " + std::to_string(i));
  EXPECT_FALSE(Log::Contains("the fault", mark)) << "the ordinary lines are bounded";
  const auto errors = Log::ErrorsSince(mark);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, "the fault");
  EXPECT_TRUE(Log::ErrorsSince(Log::Mark()).empty());

  const std::size_t crowded = Log::Mark();
  for (int i = 0; i < 3000; ++i) Log::Error("error " + std::to_string(i));
  const auto many = Log::ErrorsSince(crowded);
  ASSERT_FALSE(many.empty());
  EXPECT_NE(many[0].text.find("more error lines"), std::string::npos) << "a check never passes blind";
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tr
