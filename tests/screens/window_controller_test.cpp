/*
 * Checks that the window controller and its windows agree on which are open, which is on top and
 * whether time runs. Windows report to the controller as they open and close, and it holds the
 * engine's time scale at 0 until none is left. Most checks follow a call directly, while destroyed
 * objects and key presses are checked after a frame has run.
 */
#include "platform/ui/button.h"
#include "screens_fixture.h"
#include "ui/menu_window.h"
#include "ui/window.h"
#include "ui/window_controller.h"

namespace tr::test {
namespace {

class WindowControllerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    controller = Make<WindowController>("Windows");
    first = Make<Window>("First");
    second = Make<Window>("Second");
    Frames();
  }
  WindowController* controller = nullptr;
  Window* first = nullptr;
  Window* second = nullptr;
};

TEST_F(WindowControllerTest, TimeScaleIsZeroWhileAnyWindowIsOpen) {
  EXPECT_EQ(WindowController::instance(), controller);
  first->Open();
  second->Open();
  EXPECT_EQ(timeScale(), 0.0f);
  // The lower window closes first: the pause must hold and the top must stay the second window, so
  // closing cannot simply drop the latest one.
  first->Close();
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_EQ(controller->Top(), second);
  second->Close();
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(controller->AnyOpen());
}

TEST_F(WindowControllerTest, AWindowCountsOnceAndUnknownClosesResume) {
  // Calls the controller directly to report the same window twice. A single close must be enough
  // to empty the list, so opens are not counted up.
  controller->OnWindowOpen(*first);
  controller->OnWindowOpen(*first);
  controller->OnWindowClosed(*first);
  EXPECT_FALSE(controller->AnyOpen());
  EXPECT_EQ(timeScale(), 1.0f);

  // The scale is set to 0 by hand, with no window behind it, to show that a close with nothing
  // open still restores it to 1.
  engine.time().timeScale = 0.0f;
  controller->OnWindowClosed(*second);  // never reported open, nothing open
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(WindowControllerTest, GameTimeStandsStillUnderAWindow) {
  first->Open();
  double before = engine.time().time;
  Frames(30);
  EXPECT_EQ(engine.time().time, before);
  first->Close();
  Frames(30);
  EXPECT_GT(engine.time().time, before);
}

// Hiding a window's panel or unloading the scene must not leave the game frozen.
TEST_F(WindowControllerTest, HiddenOrDestroyedWindowsReleaseThePause) {
  first->Open();
  second->Open();
  // Hiding must release the window at once, without a frame; the destroyed window is given a frame
  // before its effect is checked.
  first->gameObject().SetActive(false);
  EXPECT_FALSE(controller->IsOpen(*first));
  engine.Destroy(&second->gameObject());
  Frames();
  EXPECT_EQ(timeScale(), 1.0f);

  // The reverse case: the controller goes while a window is still open, so it has to let time run
  // again on its way out and clear the global instance.
  Window* third = Make<Window>("Third");
  third->Open();
  engine.Destroy(&controller->gameObject());
  Frames();
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(WindowController::instance(), nullptr);
}

// A scene load takes the windows with it, in whatever order: the next scene still runs.
TEST_F(WindowControllerTest, ASceneLoadUnderAWindowLeavesTheNextSceneRunning) {
  first->Open();
  engine.DestroySceneObjects();
  Frames();
  EXPECT_EQ(timeScale(), 1.0f);
}

// Keys go to the top window only. Of the three Escapes, the first closes the second window, the
// next is held by a window that refuses it, and only the last, with nothing open, reaches
// onEscape, hence the count of 1.
TEST_F(WindowControllerTest, EscapeClosesTheTopWindowAndEnterPressesItsDefault) {
  int presses = 0;
  auto* ok = Make<Button>("Ok", &second->transform());
  ok->onClick.AddListener([&](const EventArg&) { ++presses; });
  second->defaultButton = ok;
  int escapesWithoutWindow = 0;
  controller->onEscape.AddListener([&](const EventArg&) { ++escapesWithoutWindow; });

  first->Open();
  second->Open();
  Key("return");
  EXPECT_EQ(presses, 1);
  Key("escape");
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_EQ(controller->Top(), first);
  Key("return");  // the first window has no default button
  EXPECT_EQ(presses, 1);

  first->closeOnEscape = false;
  Key("escape");
  EXPECT_EQ(controller->Top(), first);
  first->Close();
  Key("escape");
  EXPECT_EQ(escapesWithoutWindow, 1);
}

// The window is given no controller and no frame runs before Open(), so it must find the scene's
// controller by itself.
TEST_F(WindowControllerTest, AWindowWithoutAControllerReportsToTheScenes) {
  Window* late = Make<Window>("Late");
  late->Open();
  EXPECT_TRUE(controller->IsOpen(*late));
}

// Runs on the plain fixture, with no WindowController in the scene. The second window has no
// menuPanel, so Show() must also work without a panel to swap with.
TEST_F(ScreensTest, MenuWindowSwapsWithItsMenuPanel) {
  GameObject* menu = engine.CreateGameObject("Menu");
  auto* sub = Make<MenuWindow>("Sub");
  sub->menuPanel = menu;
  Frames();
  EXPECT_FALSE(sub->gameObject().activeSelf());  // hidden when it starts
  sub->Show();
  EXPECT_TRUE(sub->gameObject().activeSelf());
  EXPECT_FALSE(menu->activeSelf());
  sub->Hide();
  EXPECT_FALSE(sub->gameObject().activeSelf());
  EXPECT_TRUE(menu->activeSelf());

  auto* alone = Make<MenuWindow>("Alone");
  Frames();
  alone->Show();
  EXPECT_TRUE(alone->gameObject().activeSelf());
  EXPECT_EQ(engine.time().timeScale, 1.0f);  // a menu panel does not pause
}

}  // namespace
}  // namespace tr::test
