/*
 * Checks how sequences of tweens are laid out, played, looped and ended by a manager that is
 * stepped by hand. The fixture's tweens read and write two plain floats through lambdas, and
 * callbacks add to a list of events. A sequence takes over the tweens given to it, so the manager
 * updates the sequence and the sequence drives its children. The eases are linear, which makes
 * expected values simple proportions of time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/tween_manager.h"

namespace tr {
namespace {

struct SequenceTest : testing::Test {
  TweenManager tweens;
  float x = 0.0f;
  float alpha = 1.0f;
  std::vector<std::string> events;

  std::shared_ptr<ValueTween<float>> MoveX(float end, float duration) {
    // The getter is read when the tween starts, not when it is made, so a later move continues
    // from wherever x has got to.
    auto tween = tweens.ToFloat([this] { return x; }, [this](const float& v) { x = v; }, end, duration);
    tween->SetEase(Ease::Linear);
    return tween;
  }
  std::shared_ptr<ValueTween<float>> Fade(float end, float duration) {
    auto tween = tweens.ToFloat([this] { return alpha; }, [this](const float& v) { alpha = v; }, end, duration);
    tween->SetEase(Ease::Linear);
    return tween;
  }
  // A flying message: a move joined with a fade that waits 0.7 s, then a note at the end.
  std::shared_ptr<Sequence> FlyingMessage() {
    auto sequence = tweens.CreateSequence();
    sequence->Append(MoveX(10.0f, 1.0f)).Join(Fade(0.0f, 1.0f)).AppendCallback([this] { events.push_back("end"); });
    // Runs after the callback at the end of the timeline, so the events come as "end", then
    // "complete".
    sequence->OnComplete([this] { events.push_back("complete"); });
    return sequence;
  }
  void Frames(int count, float scaled, float unscaled) {
    for (int i = 0; i < count; ++i) tweens.Update(scaled, unscaled);
  }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksLayOutOneTimeline) {
  auto sequence = tweens.CreateSequence();
  // The timeline is: first move 0 to 1, pause to 1.5, callback at 1.5, second move 1.5 to 2.5 with
  // the fade beside it from 1.5 to 2. InsertCallback takes an absolute time and does not lengthen
  // anything.
  sequence->Append(MoveX(1.0f, 1.0f))
      .AppendInterval(0.5f)
      .AppendCallback([this] { events.push_back("after interval"); })
      .Append(MoveX(3.0f, 1.0f))
      .Join(Fade(0.0f, 0.5f))
      .InsertCallback(0.25f, [this] { events.push_back("at 0.25"); });
  EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);
  EXPECT_EQ(tweens.ActiveCount(), 1u);  // the children run inside the sequence

  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(events, std::vector<std::string>{"at 0.25"});
  tweens.Update(1.0f, 1.0f);  // 1.5: end of the interval
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_EQ(events.back(), "after interval");
  EXPECT_FLOAT_EQ(alpha, 1.0f);
  tweens.Update(0.5f, 0.5f);  // 2.0: the second move is halfway, the joined fade done
  EXPECT_FLOAT_EQ(x, 2.0f);
  EXPECT_FLOAT_EQ(alpha, 0.0f);
  // Time passes the end by 0.5 s, and x must stop at its target.
  tweens.Update(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(x, 3.0f);
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, AJoinedTweenWithADelayStartsFromTheValueAtItsOwnStart) {
  // The shop's flying message: two fades outside any sequence (to 0 at once, to 1 over 1 s),
  // then a move joined with a fade to 0 that waits 0.7 s.
  Fade(0.0f, 0.0f);
  // Alpha can be 0.7 after 0.7 s just because the zero-length fade has already brought it to 0
  // when this one starts.
  Fade(1.0f, 1.0f);
  auto message = tweens.CreateSequence();
  auto delayedFade = Fade(0.0f, 1.0f);
  delayedFade->SetDelay(0.7f);
  message->Append(MoveX(10.0f, 1.0f)).Join(delayedFade);
  // The delay counts towards the length: 0.7 + 1.0 outlasts the move of 1 s.
  EXPECT_FLOAT_EQ(message->Duration(), 1.7f);

  Frames(7, 0.1f, 0.1f);
  EXPECT_NEAR(alpha, 0.7f, 1e-4f);
  EXPECT_TRUE(delayedFade->HasStarted());
  Frames(5, 0.1f, 0.1f);  // 1.2 s: the inner fade runs from 0.7 and is halfway
  // The inner fade took 0.7 as its start value, and half of it is left after 0.5 s. The outer fade
  // ended at 1 s and no longer writes alpha.
  EXPECT_NEAR(alpha, 0.35f, 1e-4f);
  Frames(6, 0.1f, 0.1f);
  EXPECT_FLOAT_EQ(alpha, 0.0f);
  EXPECT_FALSE(message->IsActive());
}

TEST_F(SequenceTest, AtTimeScaleZeroOnlyARealTimeSequenceMoves) {
  auto gameTime = FlyingMessage();
  float y = 0.0f;
  auto realTime = tweens.CreateSequence();
  auto moveY = tweens.ToFloat([&] { return y; }, [&](const float& v) { y = v; }, 1.0f, 1.0f);
  moveY->SetEase(Ease::Linear);
  // Puts this sequence on the unscaled clock, the second argument of Update.
  realTime->Append(moveY).SetUpdate(true);

  Frames(30, 0.0f, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FLOAT_EQ(alpha, 1.0f);
  EXPECT_TRUE(gameTime->IsActive());
  EXPECT_NEAR(y, 0.5f, 1e-4f);
  // 61 frames in all, one more than the 60 that make a second, so rounding cannot leave it
  // unfinished.
  Frames(31, 0.0f, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(y, 1.0f);
  EXPECT_FALSE(realTime->IsActive());
  EXPECT_TRUE(events.empty());

  // Game time flows from here, so the waiting sequence plays from its beginning and reports its
  // events.
  Frames(61, 1.0f / 60.0f, 1.0f / 60.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"end", "complete"}));
}

TEST_F(SequenceTest, KillWithoutCompletingStopsEverythingInside) {
  auto sequence = FlyingMessage();
  tweens.Update(0.5f, 0.5f);
  sequence->Kill();
  Frames(10, 0.5f, 0.5f);
  // Halfway through its move x stays at 5: a plain Kill neither finishes nor rewinds, and runs no
  // callbacks.
  EXPECT_FLOAT_EQ(x, 5.0f);
  EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, KillCompletingRunsTheRestOfTheTimelineAtOnce) {
  auto sequence = FlyingMessage();
  tweens.Update(0.5f, 0.5f);
  sequence->Kill(true);
  // Everything left happens inside Kill, with no further Update: values jump to their ends, then
  // both callbacks run in order.
  EXPECT_FLOAT_EQ(x, 10.0f);
  EXPECT_FLOAT_EQ(alpha, 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"end", "complete"}));
}

TEST_F(SequenceTest, ALoopingSequenceReplaysItsChildrenFromTheirStartValues) {
  auto sequence = tweens.CreateSequence();
  sequence->Append(MoveX(1.0f, 1.0f)).AppendCallback([this] { events.push_back("lap"); }).SetLoops(3);
  Frames(3, 0.5f, 0.5f);  // 1.5: second lap halfway
  // The second lap started again from 0. Had it taken the value reached by the first lap, x would
  // stand at 1.
  EXPECT_NEAR(x, 0.5f, 1e-5f);
  EXPECT_EQ(events.size(), 1u);
  // 3.5 s in total, past the three laps, so no fourth "lap" may appear.
  Frames(4, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, ATweenJoinsOnlyOneSequenceAndOnlyBeforeStarting) {
  auto move = MoveX(1.0f, 1.0f);
  auto first = tweens.CreateSequence();
  first->Append(move);
  auto second = tweens.CreateSequence();
  // The move already belongs to the first sequence, so this append is ignored and adds no child.
  second->Append(move);
  EXPECT_EQ(second->Size(), 0u);

  auto started = Fade(0.0f, 1.0f);
  // Starts the free-standing fade, after which a sequence no longer accepts it.
  tweens.Update(0.1f, 0.1f);
  second->Append(started);
  EXPECT_EQ(second->Size(), 0u);
}

}  // namespace
}  // namespace tr
