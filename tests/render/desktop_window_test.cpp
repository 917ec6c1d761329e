/*
 * Checks the desktop window against a real SDL event queue and GL context: pause and quit, mouse
 * and key input, frame timing, and saving what was presented. Tests push synthetic SDL events and
 * then run an engine frame, which is when the window picks them up and input changes. Where no
 * display or context is available, the tests that need one skip themselves.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/backends/desktop/desktop_window.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/png.h"
#include "render_fixture.h"

namespace tr {
namespace {

class PauseProbe : public Component {
  TR_COMPONENT(PauseProbe)
 public:
  // Keeps the order of calls, so a doubled pause shows up as an extra entry.
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
  std::vector<bool> calls;
};

class DesktopWindowTest : public RenderFixture {
 protected:
  void SetUp() override {
    std::string error;
    window_ = DesktopWindow::OpenOffscreen({540, 960}, &error);
    // Skipping here also keeps the test body from running, so the bodies can use window_ without a
    // null check.
    if (!window_) GTEST_SKIP() << "no display or GL context: " << error;
    // Input is reached through static functions, so state left by an earlier test has to be
    // cleared first.
    Input::Reset();
    window_->InstallInto(engine, true);
  }
  static void PushWindowEvent(SDL_WindowEventID id) {
    // Zero-initialised, so the fields not set here have known values.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
  }
  static void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  std::unique_ptr<DesktopWindow> window_;
};

TEST_F(DesktopWindowTest, FocusLossPausesTheAppAndComingBackResumesIt) {
  auto* probe = engine.CreateGameObject("Probe")->AddComponent<PauseProbe>();
  engine.Frame(1.0f / 60);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // Minimising sends both events before the next frame, and together they must count as one pause.
  // The same goes for the two events on the way back.
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(engine.applicationPaused());
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false})) << "one pause and one resume";
  EXPECT_FALSE(engine.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(DesktopWindowTest, MouseIsThePointerWithItsOriginAtTheBottomLeft) {
  EXPECT_EQ(Input::screenWidth(), 540);
  EXPECT_EQ(Input::screenHeight(), 960);
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // SDL counts y from the top and Input from the bottom: 960 - 200 = 760. The release at 900 below
  // gives 60 in the same way.
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 760));
  // The held left button also shows up as one touch, so touch code works with a mouse.
  EXPECT_EQ(Input::touchCount(), 1);
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "down lasts one frame";
  EXPECT_TRUE(Input::GetMouseButton(0));
  PushMouse(SDL_MOUSEBUTTONUP, 300, 900);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(300, 60));
}

TEST_F(DesktopWindowTest, KeysReachInputByName) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&key);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(Input::GetKeyDown("space"));
  key.type = SDL_KEYUP;
  SDL_PushEvent(&key);
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(Input::GetKey("space"));
}

TEST_F(DesktopWindowTest, FrameDeltaIsClampedAfterAStall) {
  // The first call sets the starting time, so the second one measures the 250 ms stall and must
  // return exactly the cap.
  window_->NextFrameDelta();
  SDL_Delay(250);
  EXPECT_EQ(window_->NextFrameDelta(), DesktopWindow::kMaxFrameDelta);
}

TEST(DesktopWindowShownTest, PortraitWindowPresentsTheFrameItCanSave) {
  std::string error;
  auto window = DesktopWindow::Open({}, &error);
  if (!window) GTEST_SKIP() << "no display or GL context: " << error;
  Engine engine;
  // This test doesn't use the fixture, so it registers the component types itself before creating
  // a camera.
  RegisterCoreTypes();
  RegisterRenderTypes();
  window->InstallInto(engine);
  auto* camera = engine.CreateGameObject("Camera")->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  // Pure blue makes the third byte of the saved image's first pixel 255, which is checked below.
  camera->backgroundColor = {0, 0, 1, 1};
  engine.Frame(1.0f / 60);
  window->Present();
  EXPECT_EQ(Input::screenWidth(), window->drawableSize().x);
  EXPECT_EQ(Input::screenHeight(), window->drawableSize().y);
  EXPECT_GT(Input::screenHeight(), Input::screenWidth()) << "portrait";
  ASSERT_TRUE(window->SaveScreenshot("screenshot_window.png", &error)) << error;
  auto image = Png::Read("screenshot_window.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels[2], 255);
  // Clears the scene while engine and window both exist. The locals then go in reverse order, the
  // engine before the window.
  engine.DestroySceneObjects();
}

TEST(DesktopWindowNoGlTest, WithoutAUsableContextOpenSaysSoInOneLine) {
  // SDL's dummy video driver has no GL: the window cannot get a context.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto window = DesktopWindow::Open({}, &error);
  // The variable belongs to the whole process, so it is removed at once, or later tests would get
  // the dummy driver too.
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(window, nullptr);
  // The message must point the user to the --headless option and, as checked next, fit on one
  // line.
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace tr
