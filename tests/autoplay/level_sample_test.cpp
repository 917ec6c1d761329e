// The bot plays a fixed sample of the campaign in the game scene: the tutorial, every hand-made
// and hard level, and generated levels spread up to 1000. Each group is its own test so that
// ctest plays them side by side. The sanitizer build plays the first levels of each group only
// (see docs/autoplay.md); `scripts/prove-levels` plays everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay_bot.h"

namespace tr {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
// Levels of each group that the slower sanitizer build plays.
constexpr std::size_t kSanitizedPerGroup = 2;

struct SampleLevel {
  int raw;
  bool hard = false;
};

struct SampleGroup {
  const char* name;
  std::vector<SampleLevel> levels;
};

void PrintTo(const SampleGroup& group, std::ostream* out) { *out << group.name; }

std::vector<SampleGroup> Groups() {
  return {
      {"TutorialAndFirstLevels", {{0}, {1}, {2}, {3}, {4}, {5}, {5, true}}},
      {"HandMade6To10", {{10, true}, {6}, {7}, {8}, {9}, {10}}},
      {"HandMade11To15", {{15, true}, {11}, {12}, {13}, {14}, {15}}},
      {"HandMade16To21", {{21}, {16}, {17}, {18}, {19}, {20}}},
      {"GeneratedEarly", {{22}, {75}}},
      {"GeneratedLate", {{1000}, {500}}},
  };
}

class LevelSampleTest : public ::testing::TestWithParam<SampleGroup> {};

// Every level is finished, and with the highest cube its road allows: the level's top, or a
// generated level's target (29 at most, see the bot's `top`).
TEST_P(LevelSampleTest, TheBotFinishesEveryLevelAtItsTop) {
  std::vector<SampleLevel> levels = GetParam().levels;
  if (kSanitized && levels.size() > kSanitizedPerGroup) levels.resize(kSanitizedPerGroup);
  AutoplayBot bot;
  for (const SampleLevel& level : levels) {
    const AutoplayResult result = bot.Play(level.raw, level.hard);
    const std::string line = result.ToJson().dump();
    EXPECT_EQ(result.outcome, "finished") << line;
    EXPECT_GE(result.score, result.top) << line;
    EXPECT_EQ(result.kind, level.hard ? "hard" : level.raw == 0 ? "tutorial" : level.raw < 22 ? "hand-made" : "generated") << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelSampleTest, ::testing::ValuesIn(Groups()),
                         [](const ::testing::TestParamInfo<SampleGroup>& group) { return std::string(group.param.name); });

}  // namespace
}  // namespace tr
