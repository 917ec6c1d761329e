/*
 * Tests coroutines that run on a component and are resumed by the engine at set points of the
 * frame. A routine runs inside StartRoutine up to its first co_await; after that the engine's
 * frames carry it on. The lambdas append to seen or change captured locals, which the tests
 * compare after stepping frames. A routine ends by returning, by being stopped, by its host being
 * deactivated or destroyed, or by throwing.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/core/time.h"

namespace tr::test {
namespace {

class Routines : public CoreTest {
 protected:
  Probe* host = nullptr;
  std::vector<std::string> seen;
  void SetUp() override {
    // The base set-up comes first because the host is created in the engine.
    CoreTest::SetUp();
    host = engine.CreateGameObject("Host")->AddComponent<Probe>();
  }
  long long Frame() const { return engine.time().frameCount; }
};

TEST_F(Routines, EachWaitResumesAtItsPlace) {
  // Captures live in the lambda object and not in the coroutine frame. The lambda therefore has to
  // be a named local that outlives the frames below; a temporary one would leave the resumed body
  // with dangling captures.
  auto routine = [&]() -> Routine {
    seen.push_back("start@" + std::to_string(Frame()));
    co_await NextFrame{};
    seen.push_back("next@" + std::to_string(Frame()));
    co_await WaitForSeconds{0.1f};
    seen.push_back("seconds@" + std::to_string(Frame()));
    co_await WaitForEndOfFrame{};
    seen.push_back("end@" + std::to_string(Frame()));
    co_await WaitForFixedUpdate{};
    seen.push_back(std::string("fixed:") + (engine.time().inFixedStep ? "in" : "out"));
  };
  host->StartRoutine(routine());
  Frames(12);
  // 0.1 s at 1/60 s a frame: the wait set at frame 1 is over at frame 7.
  EXPECT_EQ(seen, (std::vector<std::string>{"start@0", "next@1", "seconds@7", "end@7", "fixed:in"}));
}

TEST_F(Routines, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeGoesOn) {
  bool game = false;
  bool real = false;
  auto gameWait = [&]() -> Routine {
    co_await WaitForSeconds{0.5f};
    game = true;
  };
  auto realWait = [&]() -> Routine {
    co_await WaitForSecondsRealtime{0.5f};
    real = true;
  };
  host->StartRoutine(gameWait());
  host->StartRoutine(realWait());
  // Both waits have already begun when time stops, so this also covers a wait caught halfway.
  Time::SetTimeScale(0.0f);
  Frames(60);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  Time::SetTimeScale(1.0f);
  // 60 frames were a full second of real time but no game time. Now 31 frames give 31/60 = 0.517
  // s, just past the half second.
  Frames(31);
  EXPECT_TRUE(game);
}

TEST_F(Routines, WaitUntilAndWhileAndNestedRoutines) {
  bool open = false;
  auto inner = [&]() -> Routine {
    seen.push_back("inner-start");
    co_await WaitUntil{[&] { return open; }};
    seen.push_back("inner-done");
  };
  auto outer = [&]() -> Routine {
    co_await inner();
    seen.push_back("outer-after-inner");
    co_await WaitWhile{[&] { return open; }};
    seen.push_back("outer-done");
  };
  host->StartRoutine(outer());
  EXPECT_EQ(seen, std::vector<std::string>{"inner-start"});
  Frames(3);
  open = true;
  // A single frame finishes the inner routine and carries the outer one on to its next wait.
  // Control passes back to the outer routine without losing a frame.
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"inner-start", "inner-done", "outer-after-inner"}));
  open = false;
  Frames(1);
  EXPECT_EQ(seen.back(), "outer-done");
}

TEST_F(Routines, StopByHandleDeactivationOrDestructionEndsThem) {
  int ticks = 0;
  auto forever = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  RoutineHandle handle = host->StartRoutine(forever());
  Frames(2);
  // One tick comes from StartRoutine itself and one from each of the two frames.
  EXPECT_EQ(ticks, 3);
  host->StopRoutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  Frames(2);
  EXPECT_EQ(ticks, 3);

  handle = host->StartRoutine(forever());
  host->gameObject().SetActive(false);
  host->gameObject().SetActive(true);
  Frames(2);
  // The restart adds the fourth tick at once. Reactivating the object does not revive the routine,
  // so the two frames add none.
  EXPECT_EQ(ticks, 4) << "deactivation ends a routine for good";

  handle = host->StartRoutine(forever());
  Destroy(&host->gameObject());
  Frames(2);
  // The fifth tick is again the immediate one. The routine gets no turn even in the frame that
  // removes its host.
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(Routines, ARoutineCannotStartOnAnInactiveObject) {
  host->gameObject().SetActive(false);
  auto body = [&]() -> Routine { co_return; };
  std::size_t mark = Log::Mark();
  EXPECT_FALSE(host->StartRoutine(body()).IsRunning());
  EXPECT_TRUE(Log::Contains("is inactive", mark));
}

TEST_F(Routines, AnExceptionEndsTheRoutineWithOneErrorLine) {
  auto bad = [&]() -> Routine {
    // Waiting first makes the throw happen while the engine resumes the routine, not inside
    // StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  std::size_t mark = Log::Mark();
  host->StartRoutine(bad());
  Frames(2);
  EXPECT_TRUE(Log::Contains("boom", mark));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

}  // namespace
}  // namespace tr::test
