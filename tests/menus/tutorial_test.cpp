/*
 * Checks how TutorialStage triggers and their TutorialLevel pause and resume the game. The fixture
 * builds the level, its hint panel, the gesture animator and a runner by hand; tests place stages
 * along z and move the runner into them. Entering a stage stops game time and sets the level's
 * current stage, and FinishStage undoes both. A move needs some frames after it before the overlap
 * shows, which is why tests go through RunTo.
 */
#include "level_flow/tutorial_level.h"
#include "level_flow/tutorial_stage.h"
#include "menus_fixture.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "run/player.h"

namespace tr::test {
namespace {

// A tutorial level with its hint panel and gesture, a runner that can be moved into stages.
class TutorialTest : public MenusFixture {
 protected:
  TutorialTest() {
    GameObject* root = engine.CreateGameObject("Tutorial");
    tutorial = root->AddComponent<TutorialLevel>();
    tutorial->playerSpeed = 5.0f;
    GameObject* panel = engine.CreateGameObject("HintPanel", &root->transform());
    tutorial->hintText = engine.CreateGameObject("Hint", &panel->transform())->AddComponent<Text>();
    tutorial->nextButton = engine.CreateGameObject("Next", &root->transform());
    auto* gesture = engine.CreateGameObject("Gesture", &root->transform())->AddComponent<Animator>();
    std::string error;
    auto asset = AssetDatabase::Load<AnimatorController>("templates/menus/gesture/gesture.json", &error);
    EXPECT_TRUE(asset) << error;
    gesture->controller = AssetRef<RuntimeAnimatorController>(asset);
    // Game time stands still under a stage, so the gesture has to run on unscaled time to be seen
    // at all.
    gesture->updateMode = "unscaled";
    tutorial->animator = gesture;
    panel->SetActive(false);
    tutorial->nextButton->SetActive(false);

    GameObject* runnerRoot = engine.CreateGameObject("Player");
    // The Player is disabled so that RunTo alone decides where the runner is. The component still
    // has to be there: a body without a Player above it does not set off a stage, as the crate
    // test shows.
    runnerRoot->AddComponent<Player>()->SetEnabled(false);
    runner = engine.CreateGameObject("Cube", &runnerRoot->transform());
    auto* body = runner->AddComponent<Rigidbody>();
    body->isKinematic = true;
    runner->AddComponent<BoxCollider>();
    runner->transform().SetPosition({0, 0.5f, 0});
  }

  // The stage sits at the runner's height of 0.5, so equal z means overlap. An empty trigger
  // leaves the gesture as it is, and stopPlayer also brings the level's speed to zero while the
  // stage lasts.
  TutorialStage* Stage(float z, const std::string& trigger, const std::string& hint, bool showButton,
                       bool stopPlayer = false) {
    GameObject* go = engine.CreateGameObject("Stage " + hint, &tutorial->transform());
    go->transform().SetPosition({0, 0.5f, z});
    go->AddComponent<BoxCollider>()->isTrigger = true;
    auto* stage = go->AddComponent<TutorialStage>();
    stage->level = tutorial;
    stage->trigger = trigger;
    stage->hint = hint;
    stage->showButton = showButton;
    stage->stopPlayer = stopPlayer;
    return stage;
  }
  // The runner jumps to z instead of travelling there, so stages in between are not touched. The
  // frames afterwards let physics notice the new overlap.
  void RunTo(float z) {
    runner->transform().SetPosition({0, 0.5f, z});
    Frames(3);
  }
  bool HintShown() const {
    return tutorial->hintText->gameObject().activeInHierarchy() &&
           tutorial->hintText->transform().parent()->gameObject().activeSelf();
  }

  TutorialLevel* tutorial = nullptr;
  GameObject* runner = nullptr;
};

TEST_F(TutorialTest, StagePausesWithItsHintAndFinishingResumes) {
  TutorialStage* split = Stage(10, "split", "Tap to split", false, true);
  // The runner stands at 0 and the stage at 10, so nothing fires yet and the level keeps its own
  // speed.
  Frames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(tutorial->speed(), 5.0f);

  RunTo(10);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(tutorial->stage.Get(), split);
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(tutorial->hintText->text, "Tap to split");
  EXPECT_FALSE(tutorial->nextButton->activeSelf());
  EXPECT_FALSE(split->gameObject().activeSelf()) << "one-shot";
  EXPECT_TRUE(split->player);
  EXPECT_EQ(tutorial->speed(), 0.0f) << "the stage holds the player";
  EXPECT_EQ(tutorial->value(), 0.0f);
  Frames(20);  // the gesture plays through the pause
  EXPECT_TRUE(tutorial->animator->IsInState("Split"));

  tutorial->FinishStage();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(tutorial->stage);
  EXPECT_FALSE(HintShown());
  Frames(20);
  EXPECT_TRUE(tutorial->animator->IsInState("Hidden"));
  EXPECT_EQ(tutorial->speed(), 5.0f);

  // Leaving and coming back would be a new overlap, but the stage's object was switched off when
  // it fired.
  RunTo(0);
  RunTo(10);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "a stage fires once";
}

TEST_F(TutorialTest, ButtonStageWithoutGestureKeepsTheAnimation) {
  Stage(10, "split", "Tap", false);
  TutorialStage* absorb = Stage(20, "", "Cubes of your number join you", true);
  // The first stage takes the gesture out and back to Hidden, so the second can show that it does
  // not start it again.
  RunTo(10);
  tutorial->FinishStage();
  Frames(20);
  RunTo(20);
  EXPECT_EQ(tutorial->stage.Get(), absorb);
  EXPECT_TRUE(tutorial->nextButton->activeSelf());
  Frames(20);
  EXPECT_TRUE(tutorial->animator->IsInState("Hidden")) << "an empty trigger leaves the gesture alone";
  tutorial->FinishStage();
  EXPECT_FALSE(tutorial->nextButton->activeSelf());
  tutorial->FinishStage();  // a second press of "next" finds no stage
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TutorialTest, DelayedFinishWaitsForGameTime) {
  Stage(10, "merge", "Tap again", false);
  RunTo(10);
  tutorial->StartDelayFinish();
  // The delay counts game time, so 300 frames at time scale zero do not bring it any closer.
  Frames(300);
  EXPECT_TRUE(tutorial->stage) << "game time stands still under the stage";

  auto* other = engine.CreateGameObject("Settings")->AddComponent<Window>();
  other->Open();
  tutorial->stage->OnComlete();  // something else resumes the game
  other->Close();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // With time running, the delay ends somewhere between 80 and 100 frames. The 300 paused frames
  // did not count towards it.
  Frames(80);
  EXPECT_TRUE(tutorial->stage);
  Frames(20);
  EXPECT_FALSE(tutorial->stage);
}

TEST_F(TutorialTest, StagesStayQuietPastTheTutorialAndForOtherBodies) {
  Stage(10, "split", "Tap", false);
  // The crate has the same kinematic body and collider as the runner but no Player, so it can rest
  // inside the stage without starting it.
  GameObject* crate = engine.CreateGameObject("Crate");
  crate->AddComponent<Rigidbody>()->isKinematic = true;
  crate->AddComponent<BoxCollider>();
  crate->transform().SetPosition({0, 0.5f, 10});
  Frames(3);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Destroy(crate);

  // The tutorial is level 0. From level 1 on even the runner passes the stage without a pause; the
  // crate was destroyed first, so the runner is the one body tested here.
  manager->Progress().Data().currentLevel = 1;
  RunTo(10);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(tutorial->stage);
  EXPECT_FALSE(HintShown());
}

TEST_F(TutorialTest, SceneGoingUnderAStageFreesThePause) {
  Stage(10, "split", "Tap", false);
  RunTo(10);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The stage is a child of the tutorial, so both go together and FinishStage is not called. The
  // pause has to be given back by the destruction itself, or the game would stay frozen.
  Destroy(&tutorial->gameObject());
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(controller->AnyOpen());
}

}  // namespace
}  // namespace tr::test
