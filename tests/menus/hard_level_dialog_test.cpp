/*
 * Checks the dialog that offers a locked hard level for a rewarded advert or lets the player skip
 * it. Opening it hides the HUD and stops game time; from there the tests continue, skip or close,
 * and fire the kept reward callback by hand. Results are read from the window controller, the game
 * context, the log and saved progress.
 */
#include "menus_fixture.h"
#include "platform/core/time.h"
#include "ui/hard_level_dialog.h"

namespace tr::test {
namespace {

class HardLevelDialogTest : public MenusFixture {
 protected:
  HardLevelDialogTest() {
    hud = engine.CreateGameObject("Hud");
    dialog = engine.CreateGameObject("HardLevelDialog")->AddComponent<HardLevelDialog>();
    dialog->offObjects = {hud};
    dialog->gameObject().SetActive(false);
    context->SetHardLevel(4);
  }
  // Reads through a new loader, so the checks see what was stored and not the context's copy in
  // memory. The result is returned by value because the loader is a temporary.
  HardProgression Stored() {
    return ProgressLoader<HardProgression>(HardProgression::Fresh()).Data();
  }
  GameObject* hud = nullptr;
  HardLevelDialog* dialog = nullptr;
};

TEST_F(HardLevelDialogTest, RewardUnlocksTheLevelAndResumesTheRun) {
  dialog->Open();
  EXPECT_TRUE(dialog->gameObject().activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);

  // Set before Continue, since the scripted adverts drop a rewarded request while this is false.
  adverts.rewardedReady = true;
  dialog->Continue();
  ASSERT_EQ(adverts.rewarded.size(), 1u);
  EXPECT_EQ(adverts.rewarded[0].place, "hard_level");
  EXPECT_FALSE(Stored().IsLevelOpen(4)) << "nothing before the reward";

  adverts.rewarded[0].callback();
  EXPECT_FALSE(dialog->gameObject().activeSelf());
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Stored().IsLevelOpen(4));
  EXPECT_FALSE(ReloadRequested()) << "the run goes on in the same scene";
}

TEST_F(HardLevelDialogTest, SkipLeavesTheHardLevel) {
  dialog->Open();
  dialog->Skip();
  EXPECT_FALSE(GameContext::IsHardLevel());
  EXPECT_TRUE(ReloadRequested());
  EXPECT_FALSE(controller->AnyOpen());
}

TEST_F(HardLevelDialogTest, TwoFingersPressNothing) {
  dialog->Open();
  // With an advert ready, an empty request list shows that the second finger blocked the press.
  adverts.rewardedReady = true;
  Input::State().touchCount = 2;
  dialog->Continue();
  dialog->Skip();
  EXPECT_TRUE(adverts.rewarded.empty());
  EXPECT_TRUE(GameContext::IsHardLevel());
  EXPECT_TRUE(controller->AnyOpen());
}

TEST_F(HardLevelDialogTest, RewardAfterTheSceneWentIsLoggedAndStillUnlocks) {
  dialog->Open();
  adverts.rewardedReady = true;
  dialog->Continue();
  Destroy(&dialog->gameObject());
  Destroy(&controller->gameObject());
  // Destroy is deferred; this carries it out before the reward arrives.
  engine.ProcessDestroys();
  std::size_t mark = Log::Mark();
  adverts.rewarded[0].callback();
  EXPECT_TRUE(LogHas(mark, "[CRITICAL] No scene"));
  EXPECT_TRUE(Stored().IsLevelOpen(4));
}

TEST_F(HardLevelDialogTest, CloseWithoutControllerLogsAndKeepsTheDialog) {
  dialog->Open();
  Destroy(&controller->gameObject());
  engine.ProcessDestroys();
  std::size_t mark = Log::Mark();
  dialog->Close();
  EXPECT_TRUE(LogHas(mark, "[CRITICAL] No scene"));
  EXPECT_TRUE(dialog->gameObject().activeSelf());
}

}  // namespace
}  // namespace tr::test
