#include "game_screens_fixture.h"
#include "platform/backends/desktop/desktop_window.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/image.h"
#include "ui/hiscore_presenter.h"
#include "ui/main_menu.h"
#include "ui/settings_panel.h"

namespace tr::test {
namespace {

// The pictures a player sees, read back from the game's renderer.
class ScreenPixelsTest : public GameScreensTest {
 protected:
  void SetUp() override {
    Start(AppOptions::Display::Offscreen);
    if (!booted) GTEST_SKIP() << "no display or GL context";
  }
  glm::vec4 At(glm::vec2 screen) {
    std::vector<std::uint8_t> pixels = app_->window()->renderer().ReadScreen();
    glm::ivec2 size = app_->window()->renderer().ScreenSize();
    // Rows come from the top; the point is given from the bottom (the pointer's convention).
    int x = static_cast<int>(screen.x), y = size.y - 1 - static_cast<int>(screen.y);
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4;
    return glm::vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]) / 255.0f;
  }
  // A point of an element given in fractions of its rect from the bottom left.
  glm::vec4 AtPartOf(const std::string& path, glm::vec2 part) {
    tr::Rect r = RectOf(path).screenRect();
    return At(r.min + r.size() * part);
  }
  static bool Near(glm::vec4 a, glm::vec3 b, float tolerance = 0.08f) {
    return glm::all(glm::lessThan(glm::abs(glm::vec3(a) - b), glm::vec3(tolerance)));
  }
  void Shot(const char* file) {
    std::string error;
    app_->SaveScreenshot(file, &error);
  }
};

TEST_F(ScreenPixelsTest, TheMainMenuShowsItsButtonsInTheirColours) {
  Frames(1);
  Shot("screen_main_menu.png");
  EXPECT_TRUE(Near(AtPartOf("MainMenu/Safe/Play", {0.12f, 0.5f}), {0.30f, 0.80f, 0.42f}));
  EXPECT_TRUE(Near(AtPartOf("MainMenu/Safe/Levels", {0.7f, 0.7f}), {0.27f, 0.56f, 0.96f}));
  EXPECT_TRUE(Near(AtPartOf("MainMenu/Safe/Settings", {0.7f, 0.7f}), {0.45f, 0.52f, 0.72f}));
  EXPECT_EQ(engine().time().timeScale, 0.0f);  // the run waits under the menu
}

TEST_F(ScreenPixelsTest, TheSettingsPanelDimsTheGameAndItsSwitchesSlide) {
  Get<SettingsPanel>("SettingsPanel").Show();
  Frames(20);
  Shot("screen_settings.png");
  EXPECT_TRUE(Near(AtPartOf("SettingsPanel/Card", {0.5f, 0.33f}), {1, 1, 1}, 0.02f));
  const std::string sound = "SettingsPanel/Card/SoundRow/Switch";
  tr::Rect track = RectOf(sound).screenRect();
  glm::vec2 left{track.min.x + track.size().y * 0.3f, track.center().y};
  EXPECT_TRUE(Near(At(left), {0.30f, 0.82f, 0.45f}));  // on: green, knob to the right
  EXPECT_FALSE(Get<Image>("SettingsPanel/Card/SoundRow/Off").enabled());

  Get<Toggle>(sound).SetIsOn(false);
  Frames(30);
  Shot("screen_settings_sound_off.png");
  EXPECT_TRUE(Near(At(left), {1, 1, 1}, 0.05f));  // the knob slid over to the left
  glm::vec2 right{track.max.x - track.size().y * 0.3f, track.center().y};
  EXPECT_TRUE(Near(At(right), {0.74f, 0.77f, 0.86f}));
  EXPECT_TRUE(Get<Image>("SettingsPanel/Card/SoundRow/Off").enabled());
}

TEST_F(ScreenPixelsTest, TheHudShowsTheBestCubeAndTheBalance) {
  Get<MainMenu>("MainMenu").Play();
  Get<HiscorePresenter>("GamePanel/HUD").UpdateHighscore(6);
  Frames(3);
  Shot("screen_hud.png");
  // The captured cube is red (level 6 in the colour scheme) on the white card.
  tr::Rect picture = RectOf("GamePanel/HUD/Safe/Best/Picture").screenRect();
  int red = 0;
  for (float y = picture.min.y; y < picture.max.y; y += 4)
    for (float x = picture.min.x; x < picture.max.x; x += 4) {
      glm::vec4 c = At({x, y});
      red += c.r > 0.6f && c.g < 0.4f && c.b < 0.4f;
    }
  EXPECT_GT(red, 20);
  EXPECT_EQ(Get<Text>("GamePanel/HUD/Safe/Diamonds/Count").text, "0");
}

}  // namespace
}  // namespace tr::test
