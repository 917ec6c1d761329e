/*
 * Drives shake tweens through a TweenManager and checks the offsets they visit, the value they end
 * on and what a kill leaves behind. The fixture owns both the manager and the shaken vector, which
 * each shake reads and writes through a pair of lambdas. Time moves only when a test calls Update,
 * so the frame counts decide which part of a shake is seen.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/tween/tween_manager.h"

namespace tr {
namespace {

// A fixed sequence of numbers in [0, 1], so that shakes repeat exactly.
ShakeTween::RandomSource Steady() {
  // The state sits behind a shared_ptr so that copies of the returned lambda carry on one
  // sequence.
  auto state = std::make_shared<unsigned>(12345u);
  return [state] {
    *state = *state * 1103515245u + 12345u;
    return static_cast<float>((*state >> 8) & 0xFFFF) / 65535.0f;
  };
}

struct ShakeTest : testing::Test {
  TweenManager tweens;
  glm::vec3 scale{1.0f};

  ShakeTest() { tweens.SetRandomSource(Steady()); }

  std::shared_ptr<ShakeTween> ShakeScale(const ShakeTween::Settings& settings) {
    return tweens.Shake([this] { return scale; }, [this](const glm::vec3& v) { scale = v; }, settings);
  }
};

TEST_F(ShakeTest, VisitsVibratoOffsetsWithinStrengthAndEndsOnTheStartValue) {
  auto shake = ShakeScale({.duration = 0.5f, .strength = glm::vec3(0.2f), .vibrato = 8, .randomness = 90.0f,
                           .fadeOut = false});
  float largest = 0.0f;
  // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s duration, so the shake is
  // still running here.
  for (int frame = 0; frame < 29; ++frame) {
    tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    largest = std::max(largest, glm::length(scale - glm::vec3(1.0f)));
    EXPECT_LE(glm::length(scale - glm::vec3(1.0f)), 0.2f + 1e-4f);
  }
  EXPECT_GT(largest, 0.1f);
  ASSERT_EQ(shake->Offsets().size(), 10u);  // zero, eight offsets, zero
  tweens.Update(0.1f, 0.1f);
  EXPECT_EQ(scale, glm::vec3(1.0f));
  EXPECT_FALSE(shake->IsActive());
}

TEST_F(ShakeTest, FadeOutShrinksTheOffsetsAndLowRandomnessAlternatesDirections) {
  auto shake = ShakeScale({.duration = 1.0f, .strength = glm::vec3(1.0f), .vibrato = 5, .randomness = 0.0f,
                           .fadeOut = true});
  tweens.Update(0.0f, 0.0f);  // starts the shake
  const auto& offsets = shake->Offsets();
  ASSERT_EQ(offsets.size(), 7u);
  // i runs from 1 to 4, pairing up the five middle offsets; the zero ones at both ends cannot be
  // normalized.
  for (std::size_t i = 1; i + 2 < offsets.size(); ++i) {
    EXPECT_GT(glm::length(offsets[i]), glm::length(offsets[i + 1]));
    EXPECT_LT(glm::dot(glm::normalize(offsets[i]), glm::normalize(offsets[i + 1])), -0.999f);
  }
}

TEST_F(ShakeTest, KillingAForeverShakeWithoutCompletingLeavesTheScaleForTheCallerToReset) {
  auto shake = ShakeScale({.duration = 0.3f, .strength = glm::vec3(0.3f), .vibrato = 6});
  shake->SetTarget(&scale).SetLoops(Tween::kForever);
  for (int frame = 0; frame < 100; ++frame) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
  EXPECT_TRUE(shake->IsActive());
  EXPECT_EQ(tweens.KillTarget(&scale), 1);
  // A shake ends on the value it started from, so the next one needs a clean start to end on one.
  scale = glm::vec3(1.0f);
  auto once = ShakeScale({.duration = 0.3f, .strength = glm::vec3(0.3f), .vibrato = 6});
  for (int frame = 0; frame < 20; ++frame) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
  EXPECT_FALSE(once->IsActive());
  EXPECT_EQ(scale, glm::vec3(1.0f));
}

}  // namespace
}  // namespace tr
