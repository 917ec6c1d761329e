#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/random.h"
#include "ui/win_menu.h"

namespace tr::test {
namespace {

TEST(WinMenuRules, StarsFromScoreAgainstReference) {
  struct Case {
    int score, reference, stars;
  };
  for (const Case& c : {Case{11, 11, 3}, Case{14, 11, 3}, Case{8, 11, 2}, Case{10, 11, 2}, Case{7, 11, 1},
                        Case{1, 30, 1}, Case{7, 7, 3}, Case{4, 7, 2}, Case{3, 7, 1}}) {
    EXPECT_EQ(WinMenu::CalculateStars(c.score, c.reference), c.stars) << c.score << " of " << c.reference;
  }
}

TEST(WinMenuRules, PercentStaysInItsBandAroundTheProgress) {
  Random::Seed(7);
  for (int i = 0; i < 400; ++i) {
    float progress = static_cast<float>(i % 21) / 20.0f;
    float percent = WinMenu::GetPercent(progress);
    EXPECT_EQ(percent, std::trunc(percent));
    EXPECT_GE(percent, 50.0f);
    EXPECT_LE(percent, 95.0f);
    float centre = 50.0f + 45.0f * progress;
    EXPECT_GE(percent, std::floor(std::max(50.0f, centre - 1.575f)) - 0.001f) << progress;
    EXPECT_LE(percent, std::min(95.0f, centre + 1.575f) + 0.001f) << progress;
  }
  EXPECT_EQ(WinMenu::GetPercent(1.5f), 95.0f);
  EXPECT_EQ(WinMenu::GetPercent(-1.0f), 50.0f);
}

}  // namespace
}  // namespace tr::test
