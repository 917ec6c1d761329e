#include "game_screens_fixture.h"
#include "level_flow/level_manager.h"
#include "platform/backends/desktop/desktop_window.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/storage/key_value_store.h"
#include "services/rate_us_window.h"
#include "ui/main_menu.h"

namespace tr::test {
namespace {

// The win screen of a level past the rate-us start level, read back from the game's renderer:
// the rate-us dialog opens over it.
class WinScreenPixelsTest : public GameScreensTest {
 protected:
  void SetUp() override {
    Start(AppOptions::Display::Offscreen);
    if (!booted) GTEST_SKIP() << "no display or GL context";
    Prefs::SetInt("level", 5);
    std::string error;
    ASSERT_TRUE(app_->LoadScene("game", &error)) << error;
    Frames(2);
    Get<MainMenu>("MainMenu").Play();
    Frames(2);
    LevelManager::instance->Win(6);
    Frames(60);
  }
  glm::vec3 At(glm::vec2 screen) {
    std::vector<std::uint8_t> pixels = app_->window()->renderer().ReadScreen();
    glm::ivec2 size = ScreenSize();
    int x = static_cast<int>(screen.x), y = size.y - 1 - static_cast<int>(screen.y);
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4;
    return glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]) / 255.0f;
  }
  glm::vec2 ScreenSize() { return glm::vec2(app_->window()->renderer().ScreenSize()); }
  static float Brightness(glm::vec3 c) { return (c.r + c.g + c.b) / 3.0f; }
  void Shot(const char* file) {
    std::string error;
    app_->SaveScreenshot(file, &error);
  }
};

// The dialog is a nested canvas below the scene's canvas: its backdrop must dim the whole
// screen, not a small square in the middle of the cube picture.
TEST_F(WinScreenPixelsTest, TheRateUsDialogDimsTheWholeWinScreen) {
  ASSERT_TRUE(Object("RateUsWindow").activeInHierarchy());
  const glm::vec2 screen = ScreenSize();
  const tr::Rect panel = RectOf("WinMenu/Panel").screenRect();
  // The win panel's white margins around its content, and the sky above it.
  const glm::vec2 points[] = {panel.min + panel.size() * glm::vec2(0.04f, 0.15f),
                              panel.min + panel.size() * glm::vec2(0.96f, 0.85f),
                              panel.min + panel.size() * glm::vec2(0.04f, 0.85f),
                              panel.min + panel.size() * glm::vec2(0.96f, 0.15f),
                              screen * glm::vec2(0.05f, 0.92f)};
  std::vector<glm::vec3> open;
  for (glm::vec2 p : points) open.push_back(At(p));
  Shot("screen_win_rate_us.png");

  Get<RateUsWindow>("RateUsWindow").Close();
  Frames(2);
  Shot("screen_win.png");
  for (std::size_t i = 0; i < open.size(); ++i) {
    const float shown = Brightness(At(points[i]));
    EXPECT_LT(Brightness(open[i]), 0.6f * shown) << "not dimmed at " << points[i].x << "," << points[i].y;
  }
}

}  // namespace
}  // namespace tr::test
