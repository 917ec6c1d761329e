/*
 * Checks the easing curves, then steps tweens by hand through a TweenManager and compares the
 * values and callbacks they produce. A tween reads its start through a getter lambda and writes
 * each new value through a setter, mostly on the fixture's value, while callbacks add names to the
 * events list. Nothing moves between calls to Update, so each expected value follows from the sum
 * of the deltas passed so far.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/tween_manager.h"

namespace tr {
namespace {

struct TweenTest : testing::Test {
  TweenManager tweens;
  float value = 0.0f;
  std::vector<std::string> events;

  std::shared_ptr<ValueTween<float>> FloatTo(float end, float duration) {
    return tweens.ToFloat([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
  }
  // The first delta drives ordinary tweens, the second those set to real time with
  // SetUpdate(true).
  void Frames(int count, float scaled, float unscaled) {
    for (int i = 0; i < count; ++i) tweens.Update(scaled, unscaled);
  }
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
  for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                    Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack, Ease::OutBack,
                    Ease::InOutBack}) {
    EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-5f) << static_cast<int>(ease);
    EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-5f) << static_cast<int>(ease);
  }
  // Cubing 0.5 gives 0.125, and OutQuad mirrors the square: 1 - 0.5 * 0.5 = 0.75.
  EXPECT_FLOAT_EQ(EaseValue(Ease::InCubic, 0.5f), 0.125f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
  // The Back curves leave the range 0 to 1 on purpose, so setters must cope with values beyond
  // both ends.
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
}

TEST_F(TweenTest, MovesFromTheValueAtStartWithItsEase) {
  value = 2.0f;
  FloatTo(10.0f, 1.0f)->SetEase(Ease::InCubic);
  value = 4.0f;  // changed before the first update: the tween starts from here
  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(value, 4.0f + 6.0f * 0.125f);
  // The total of 1.1 s passes the 1 s duration; the value must stop at the end and the finished
  // tween must leave the manager.
  tweens.Update(0.6f, 0.6f);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartUntilItPassesThenCallbacksFireOnce) {
  auto tween = FloatTo(1.0f, 1.0f);
  tween->SetEase(Ease::Linear).SetDelay(0.5f);
  tween->OnStart([this] { events.push_back("start"); }).OnComplete([this] { events.push_back("complete"); });
  tweens.Update(0.4f, 0.4f);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(tween->HasStarted());
  // 0.4 + 0.35 = 0.75 s in all, which is 0.25 s past the delay. That surplus already counts as
  // playing time, hence the value of 0.25 in the same update that fires the start callback.
  tweens.Update(0.35f, 0.35f);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  // Two more seconds run well past the end, so a completion that fired again would show up in
  // events.
  Frames(10, 0.2f, 0.2f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, GameTimeTweensStandStillAtTimeScaleZeroRealTimeOnesGoOn) {
  float other = 0.0f;
  FloatTo(1.0f, 1.0f)->SetEase(Ease::Linear);
  tweens.ToFloat([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f)
      ->SetEase(Ease::Linear)
      .SetUpdate(true);
  // 30 frames give 0.5 s of real time and no game time at all.
  Frames(30, 0.0f, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_NEAR(other, 0.5f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndForeverNeverCompletes) {
  auto restart = FloatTo(1.0f, 1.0f);
  restart->SetEase(Ease::Linear).SetLoops(2).OnComplete([this] { events.push_back("done"); });
  // One full round plus 0.25 s: the surplus carries into the second round, which begins again from
  // 0.
  tweens.Update(1.25f, 1.25f);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  tweens.Update(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(events.size(), 1u);

  float yoyo = 0.0f;
  auto forever = tweens.ToFloat([&] { return yoyo; }, [&](const float& v) { yoyo = v; }, 1.0f, 1.0f);
  forever->SetEase(Ease::Linear).SetLoops(Tween::kForever, LoopType::Yoyo);
  // The second round runs backwards, so 0.25 s into it the value is 1 - 0.25 = 0.75.
  tweens.Update(1.25f, 1.25f);
  EXPECT_NEAR(yoyo, 0.75f, 1e-5f);
  Frames(1000, 0.1f, 0.1f);
  EXPECT_TRUE(forever->IsActive());
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndSkipsCallbacks) {
  auto tween = FloatTo(1.0f, 1.0f);
  tween->SetEase(Ease::Linear).OnComplete([this] { events.push_back("complete"); });
  tweens.Update(0.5f, 0.5f);
  tween->Kill();
  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillTargetCompletingOrNotOnlyTouchesThatTarget) {
  int a = 0;
  int b = 0;
  float other = 0.0f;
  auto first = FloatTo(1.0f, 1.0f);
  first->SetTarget(&a).OnComplete([this] { events.push_back("first"); });
  auto forever = FloatTo(5.0f, 1.0f);
  forever->SetTarget(&a).SetLoops(Tween::kForever);
  tweens.ToFloat([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f)->SetTarget(&b);
  tweens.Update(0.1f, 0.1f);

  // Completing jumps even the endless tween to its end value and counts it in the result. Both
  // tweens write the same value, so the order in which they end shows in it.
  EXPECT_EQ(tweens.KillTarget(&a, true), 2);
  EXPECT_EQ(events, std::vector<std::string>{"first"});
  EXPECT_FLOAT_EQ(value, 5.0f);  // the later tween of the target ends last
  EXPECT_TRUE(tweens.IsTweening(&b));
  EXPECT_FALSE(tweens.IsTweening(&a));
  EXPECT_EQ(tweens.KillTarget(&b), 1);
  EXPECT_GT(other, 0.0f);
  EXPECT_LT(other, 1.0f);
}

TEST_F(TweenTest, TweensMadeInsideACallbackStartOnTheNextUpdate) {
  // A duration of zero finishes in the first update, so the new tween is made while the manager is
  // still updating. Had it also advanced in that update, the value would be past 1 already.
  FloatTo(1.0f, 0.0f)->OnComplete([this] { FloatTo(3.0f, 1.0f)->SetEase(Ease::Linear); });
  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(value, 1.0f);
  tweens.Update(0.5f, 0.5f);
  // The second tween starts from 1 and is half way to 3.
  EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenTest, VectorsAndColoursTweenComponentWise) {
  glm::vec3 position(0.0f);
  glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
  tweens.ToVector([&] { return position; }, [&](const glm::vec3& v) { position = v; }, {2, 4, 6}, 1.0f)
      ->SetEase(Ease::Linear);
  tweens.ToColor([&] { return colour; }, [&](const glm::vec4& v) { colour = v; }, {1, 0, 1, 1}, 1.0f)
      ->SetEase(Ease::Linear);
  tweens.Update(0.5f, 0.5f);
  // Exact comparison works here because halves of these small numbers have exact float values.
  EXPECT_EQ(position, glm::vec3(1, 2, 3));
  EXPECT_EQ(colour, glm::vec4(1, 0.5f, 1, 0.5f));
}

TEST_F(TweenTest, DelayedCallRunsAfterItsDelay) {
  tweens.DelayedCall(0.3f, [this] { events.push_back("call"); });
  tweens.Update(0.2f, 0.2f);
  EXPECT_TRUE(events.empty());
  tweens.Update(0.2f, 0.2f);
  EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace tr
