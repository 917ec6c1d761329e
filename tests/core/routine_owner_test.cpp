/*
 * Drives coroutines that wait on conditions, then takes their owner away: destroyed, deactivated,
 * stopped, or gone along with its engine. The routines of a waiter share its `open` flag and add
 * to `resumed` when they go on, so a test lets them wait some frames, acts on the owner and reads
 * the count to see whether one ran on. The engine's routine count shows whether the waiting ones
 * were dropped.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core_fixture.h"

namespace tr::test {
namespace {

// Member routines that wait on conditions capturing `this` and a few values, as the sound
// player's stop-at-position does; big enough captures that std::function keeps them on the
// heap, where a frame destroyed mid-wait that frees them twice aborts or trips the sanitizer.
class ConditionWaiter : public Component {
  TR_COMPONENT(ConditionWaiter)
 public:
  bool open = false;
  int resumed = 0;

  Routine UntilOpen(double from, double to) {
    co_await WaitUntil{[this, from, to] { return open && from < to; }};
    ++resumed;
  }
  Routine WhileShut(double from, double to) {
    // With bounds 0 and 1 the second test is false, so the wait hangs on `open` alone.
    co_await WaitWhile{[this, from, to] { return !open || from > to; }};
    ++resumed;
  }
  Routine Nested() {
    co_await UntilOpen(0.0, 1.0);
    co_await WhileShut(0.0, 1.0);
    ++resumed;
  }
};

class RoutineOwner : public CoreTest {
 protected:
  ConditionWaiter* waiter = nullptr;
  void SetUp() override {
    CoreTest::SetUp();
    waiter = engine.CreateGameObject("Waiter")->AddComponent<ConditionWaiter>();
  }
};

TEST_F(RoutineOwner, OwnerDestroyedDeactivatedOrStoppedMidWaitEndsItsRoutinesCleanly) {
  for (const char* how : {"destroy", "deactivate", "stop"}) {
    SCOPED_TRACE(how);
    waiter = engine.CreateGameObject(std::string("Waiter ") + how)->AddComponent<ConditionWaiter>();
    waiter->StartRoutine(waiter->UntilOpen(0.0, 1.0));
    waiter->StartRoutine(waiter->WhileShut(0.0, 1.0));
    waiter->StartRoutine(waiter->Nested());
    Frames(3);
    // Three, not four: the UntilOpen awaited inside Nested is not counted on its own.
    ASSERT_EQ(engine.routines().Count(), 3u);

    const std::string mode = how;
    if (mode == "destroy")
      Destroy(&waiter->gameObject());
    else if (mode == "deactivate")
      waiter->gameObject().SetActive(false);
    else
      waiter->StopAllRoutines();
    Frames(2);
    EXPECT_EQ(engine.routines().Count(), 0u);
    // After a destroy the pointer may dangle, so the flag is set just on an owner that was
    // deactivated or stopped.
    if (mode != "destroy") {
      waiter->open = true;
      Frames(2);
      EXPECT_EQ(waiter->resumed, 0) << "nothing resumes after its owner stopped";
    }
  }
}

TEST_F(RoutineOwner, TheConditionsStillResumeWhenTheyHold) {
  waiter->StartRoutine(waiter->Nested());
  waiter->StartRoutine(waiter->WhileShut(0.0, 1.0));
  Frames(2);
  EXPECT_EQ(waiter->resumed, 0);
  waiter->open = true;
  Frames(3);
  EXPECT_EQ(waiter->resumed, 4) << "the lone wait, then both of the nested routine's and its end";
  EXPECT_EQ(engine.routines().Count(), 0u);
}

// `inner` leaves scope while both routines still wait, so the test also runs its destructor over
// suspended frames; a double free there would abort the run.
TEST_F(RoutineOwner, TheEngineGoingAwayMidWaitEndsTheRoutines) {
  Engine inner;
  auto* held = inner.CreateGameObject("Inner")->AddComponent<ConditionWaiter>();
  held->StartRoutine(held->Nested());
  held->StartRoutine(held->WhileShut(0.0, 2.0));
  inner.Frame(1.0f / 60.0f);
  EXPECT_EQ(inner.routines().Count(), 2u);
}

}  // namespace
}  // namespace tr::test
