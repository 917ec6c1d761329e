/*
 * Checks that pressing one button of a group turns the whole group off for 0.7 s of real time. The
 * fixture hangs three buttons below one blocker, two that come back and one that is spent after a
 * single press. A shared counter rises only for presses that get through, so tests press, let
 * frames pass and compare the count or the buttons' state.
 */
#include "platform/ui/button.h"
#include "screens_fixture.h"
#include "ui/buttons_blocker.h"
#include "ui/window.h"
#include "ui/window_controller.h"

namespace tr::test {
namespace {

class ButtonsBlockerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    blocker = Make<ButtonsBlocker>("Buttons");
    play = Button("Play");
    levels = Button("Levels");
    once = Button("Once");
    blocker->disabledButtons = {play, levels};
    blocker->disposableButtons = {once};
    Frames();
  }
  // The return type is written tr::Button because this method's name hides the class inside the
  // fixture.
  tr::Button* Button(const char* name) {
    auto* button = Make<tr::Button>(name, &blocker->gameObject().transform());
    button->onClick.AddListener([this](const EventArg&) { ++clicks; });
    return button;
  }
  // Frames of real time; the delay is 0.7 s.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  ButtonsBlocker* blocker = nullptr;
  tr::Button* play = nullptr;
  tr::Button* levels = nullptr;
  tr::Button* once = nullptr;
  int clicks = 0;
};

TEST_F(ButtonsBlockerTest, APressBlocksTheGroupForTheDelay) {
  play->Press();
  levels->Press();
  play->Press();
  EXPECT_EQ(clicks, 1);
  Seconds(0.6f);
  // A blocked press must not restart the delay: if it did, the press at 0.8 s would come only 0.2
  // s into a new one and be refused.
  levels->Press();
  EXPECT_EQ(clicks, 1);
  Seconds(0.2f);
  levels->Press();  // unblocked; this press starts the full delay again
  EXPECT_EQ(clicks, 2);
  Seconds(0.6f);
  play->Press();
  EXPECT_EQ(clicks, 2);
  Seconds(0.2f);
  play->Press();
  EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonsBlockerTest, UnblocksInRealTimeUnderAPausedGame) {
  auto* controller = Make<WindowController>("Windows");
  auto* window = Make<Window>("Window");
  Frames();
  window->Open();
  // The open window has stopped game time, so a delay counted in scaled time would never run out.
  ASSERT_EQ(engine.time().timeScale, 0.0f);
  play->Press();
  Seconds(0.8f);
  EXPECT_TRUE(play->IsInteractable());
  EXPECT_TRUE(controller->IsOpen(*window));
}

TEST_F(ButtonsBlockerTest, ADisposableButtonStaysOffAndBlocksTheGroup) {
  once->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(play->IsInteractable());
  Seconds(1.0f);
  EXPECT_TRUE(play->IsInteractable());
  EXPECT_FALSE(once->IsInteractable());
}

TEST_F(ButtonsBlockerTest, ATwoFingerPressOnADisposableButtonDoesNotBlock) {
  Input::State().touchCount = 2;
  once->Press();
  // Input state is global, so the count is put back before anything else reads it.
  Input::State().touchCount = 0;
  EXPECT_TRUE(once->IsInteractable());
  EXPECT_TRUE(play->IsInteractable());
}

// The unblock routine dies with a hidden blocker; showing it again must bring the buttons back.
TEST_F(ButtonsBlockerTest, AGroupHiddenWhileBlockedComesBack) {
  play->Press();
  blocker->gameObject().SetActive(false);
  Seconds(1.0f);
  blocker->gameObject().SetActive(true);
  // Long enough for a full 0.7 s delay counted from the moment the group is shown again.
  Seconds(0.8f);
  EXPECT_TRUE(play->IsInteractable());
}

}  // namespace
}  // namespace tr::test
