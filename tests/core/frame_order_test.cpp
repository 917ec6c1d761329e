/*
 * Pins the order in which the engine calls component hooks within a frame, and how frame time
 * turns into fixed steps. Each test attaches a Probe, whose hooks append "label.Hook" to a shared
 * static journal, drives the engine by hand with chosen frame lengths, and compares the journal.
 * The journal is cleared after setup where the Awake and OnEnable entries would get in the way.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/core/time.h"

namespace tr::test {
namespace {

using ::testing::ElementsAre;

class FrameOrder : public CoreTest {};

TEST_F(FrameOrder, HooksRunInTheDocumentedOrder) {
  GameObject* go = engine.CreateGameObject("A");
  go->AddComponent<Probe>()->label = "a";
  // Awake and OnEnable come at once; label was set after, so they carry the default label.
  Probe::Journal().clear();
  engine.Frame(0.02f);  // one fixed step, but fixed updates wait for Start
  EXPECT_THAT(Probe::Journal(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  Probe::Journal().clear();
  engine.Frame(0.02f);
  EXPECT_THAT(Probe::Journal(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(FrameOrder, StartComesBeforeTheFirstFixedUpdateOfLaterFrames) {
  GameObject* go = engine.CreateGameObject("A");
  auto* probe = go->AddComponent<Probe>();
  probe->label = "a";
  Probe::Journal().clear();
  // The step is 0.02 s, so the first 0.01 s frame only builds up time while Start runs. The second
  // completes the step, and FixedUpdate then comes before that frame's Update.
  engine.Frame(0.01f);  // no fixed step yet
  engine.Frame(0.01f);  // one
  EXPECT_THAT(Probe::Journal(), ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update",
                                            "a.LateUpdate"));
}

TEST_F(FrameOrder, TimeScaleZeroStopsFixedStepsButNotUpdates) {
  GameObject* go = engine.CreateGameObject("A");
  go->AddComponent<Probe>()->label = "a";
  // One normal frame first gets Start out of the way, so that the ten frames below run at scale
  // zero from a settled state.
  engine.Frame(1.0f / 60);
  Time::SetTimeScale(0.0f);
  Probe::Journal().clear();
  double before = engine.time().time;
  Frames(10);
  EXPECT_EQ(std::count(Probe::Journal().begin(), Probe::Journal().end(), "a.FixedUpdate"), 0);
  EXPECT_EQ(std::count(Probe::Journal().begin(), Probe::Journal().end(), "a.Update"), 10);
  EXPECT_EQ(engine.time().time, before);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
}

TEST_F(FrameOrder, AStallFeedsAtMostAThirdOfASecond) {
  engine.Frame(5.0f);
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
  // The 5 s frame is cut to 1/3 s, and 0.333 / 0.02 = 16.67 gives 16 whole steps.
  EXPECT_EQ(engine.time().fixedStepCount, 16);  // 0.333 s of 0.02 s steps
}

TEST_F(FrameOrder, DisabledComponentsGetNoUpdatesAndHooksFollowActivation) {
  GameObject* parent = engine.CreateGameObject("P");
  GameObject* child = engine.CreateGameObject("C", &parent->transform());
  auto* probe = child->AddComponent<Probe>();
  probe->label = "c";
  Probe::Journal().clear();
  parent->SetActive(false);
  EXPECT_THAT(Probe::Journal(), ElementsAre("c.OnDisable"));
  EXPECT_FALSE(child->activeInHierarchy());
  Frames(2);
  parent->SetActive(true);
  EXPECT_THAT(Probe::Journal(), ElementsAre("c.OnDisable", "c.OnEnable"));
  probe->SetEnabled(false);
  // Drops what SetEnabled itself may have logged, so an empty journal means that the frame called
  // no hook.
  Probe::Journal().clear();
  Frames(1);
  EXPECT_TRUE(Probe::Journal().empty());
}

TEST_F(FrameOrder, AwakeWaitsForTheObjectToBecomeActive) {
  GameObject* go = engine.CreateGameObject("A");
  go->SetActive(false);
  auto* probe = go->AddComponent<Probe>();
  probe->label = "a";
  EXPECT_TRUE(Probe::Journal().empty());
  go->SetActive(true);
  // The label was set while the object was inactive, so Awake already carries it. This shows that
  // Awake ran on activation and not inside AddComponent.
  EXPECT_THAT(Probe::Journal(), ElementsAre("a.Awake", "a.OnEnable"));
}

}  // namespace
}  // namespace tr::test
