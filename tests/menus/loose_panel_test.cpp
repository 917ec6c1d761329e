/*
 * Checks the lose screen's two timers and its ways out. Opening the panel starts a real-time wait
 * for the restart button and a game-time wait for the automatic restart. Both the pressed and the
 * automatic restart go through an interstitial, so the tests count advert requests to see which
 * one fired and that it fired once.
 */
#include "menus_fixture.h"
#include "platform/core/time.h"
#include "ui/loose_panel.h"
#include "ui/window.h"

namespace tr::test {
namespace {

class LoosePanelTest : public MenusFixture {
 protected:
  LoosePanelTest() {
    GameObject* root = engine.CreateGameObject("LoosePanel");
    restartButton = engine.CreateGameObject("Restart", &root->transform());
    panel = root->AddComponent<LoosePanel>();
    // Seconds of game time before the automatic restart.
    panel->delay = 2.0f;
    // Seconds of real time before the button appears.
    panel->restartDelay = 1.0f;
    panel->restart = restartButton;
    root->SetActive(false);
  }
  LoosePanel* panel = nullptr;
  GameObject* restartButton = nullptr;
};

TEST_F(LoosePanelTest, RestartsByItselfInGameTimeAndShowsTheButtonInRealTime) {
  panel->Open();
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_FALSE(restartButton->activeSelf());

  // A window over the game stops game time: the button still comes, the restart waits.
  auto* window = engine.CreateGameObject("Settings")->AddComponent<Window>();
  window->Open();
  // 90 frames are 1.5 real seconds, past the button's 1.0, while game time stands still.
  Frames(90);
  EXPECT_TRUE(restartButton->activeSelf());
  EXPECT_TRUE(adverts.interstitials.empty());
  EXPECT_TRUE(panel->IsAutoRestartPending());

  window->Close();
  Frames(100);
  EXPECT_TRUE(adverts.interstitials.empty()) << "only about 1.7 game seconds have passed";
  // 130 frames since the window closed make about 2.2 game seconds, past the 2.0 delay.
  Frames(30);
  ASSERT_EQ(adverts.interstitials.size(), 1u);
  EXPECT_EQ(adverts.interstitials[0].place, "restart_failed_view");
  Frames(300);
  EXPECT_EQ(adverts.interstitials.size(), 1u);

  // The advert's close leaves the lose screen: a reload of the game scene.
  adverts.interstitials[0].callback();
  EXPECT_TRUE(ReloadRequested());
}

TEST_F(LoosePanelTest, PressedRestartCancelsTheAutomaticOne) {
  panel->Open();
  // About 1.2 seconds: the button is there and the automatic restart is not yet due.
  Frames(70);
  panel->Restart();
  Frames(200);
  EXPECT_EQ(adverts.interstitials.size(), 1u);
  EXPECT_FALSE(panel->IsAutoRestartPending());
}

TEST_F(LoosePanelTest, ContinueRequestStopsTheAutomaticRestartButNotTheButton) {
  panel->Open();
  panel->CancelDelayReset();
  // Five seconds, well past both delays.
  Frames(300);
  EXPECT_TRUE(adverts.interstitials.empty());
  EXPECT_TRUE(restartButton->activeSelf());
  EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST_F(LoosePanelTest, UnsetDelaysRestartOnTheFirstFrame) {
  panel->delay = 0.0f;
  panel->restartDelay = 0.0f;
  panel->Open();
  Frames(1);
  EXPECT_EQ(adverts.interstitials.size(), 1u);
  EXPECT_TRUE(restartButton->activeSelf());
}

}  // namespace
}  // namespace tr::test
