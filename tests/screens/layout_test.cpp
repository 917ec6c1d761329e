#include "game_screens_fixture.h"
#include "../ui/soft_rasterizer.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "ui/settings_panel.h"
#include "platform/backends/desktop/desktop_window.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/image.h"
#include "ui/hiscore_presenter.h"
#include "ui/loose_panel.h"
#include "ui/main_menu.h"
#include "ui/window.h"
#include "ui/settings_panel.h"

namespace tr::test {
namespace {

bool Overlap(const tr::Rect& a, const tr::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

struct Screen {
  const char* name;
  glm::vec2 size;
  glm::vec4 safeArea;  // x, y, width, height from the bottom left
};

// Every screen part loads: a bad field or a broken reference is one error line naming it.
TEST(ScreenTemplatesTest, EveryTemplateLoads) {
  RegisterGameTypes();
  AssetDatabase::SetRoot(TWINROAD_ASSET_DIR);
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TWINROAD_ASSET_DIR) / "templates/ui")) {
    std::string path = "templates/ui/" + entry.path().filename().string();
    std::string error;
    EXPECT_TRUE(AssetDatabase::LoadTemplate(path, &error)) << error;
  }
}

class LayoutTest : public GameScreensTest, public ::testing::WithParamInterface<Screen> {};

// On every phone size and the desktop window, the menu's and the HUD's pieces stay inside the
// safe area and clear of each other.
TEST_P(LayoutTest, ScreensFitTheSafeAreaWithoutOverlaps) {
  Start(AppOptions::Display::None);
  ASSERT_TRUE(booted);
  const Screen& screen = GetParam();
  Input::SetScreenSize(screen.size);
  Input::State().safeArea = screen.safeArea;
  Frames(2);
  tr::Rect safe{{screen.safeArea.x, screen.safeArea.y},
                {screen.safeArea.x + screen.safeArea.z, screen.safeArea.y + screen.safeArea.w}};
  std::vector<std::string> groups[] = {
      {"GamePanel/HUD/Safe/Best", "GamePanel/HUD/Safe/Best/Caption", "GamePanel/HUD/Safe/Level", "GamePanel/HUD/Safe/Diamonds", "GamePanel/HUD/Safe/Progress/Star3"},
      {"MainMenu/Safe/Title", "MainMenu/Safe/Play", "MainMenu/Safe/Levels", "MainMenu/Safe/Shop",
       "MainMenu/Safe/Settings", "MainMenu/Safe/Levels/Caption", "MainMenu/Safe/Settings/Caption"}};
  for (const auto& group : groups)
    for (std::size_t i = 0; i < group.size(); ++i) {
      tr::Rect r = RectOf(group[i]).screenRect();
      EXPECT_TRUE(safe.Contains(r.min) && safe.Contains(r.max)) << screen.name << ": " << group[i] << " leaves the safe area";
      for (std::size_t j = i + 1; j < group.size(); ++j)
        if (group[j].rfind(group[i] + "/", 0) != 0 && group[i].rfind(group[j] + "/", 0) != 0) {
          EXPECT_FALSE(Overlap(r, RectOf(group[j]).screenRect())) << screen.name << ": " << group[i] << " and " << group[j];
        }
    }
  // The HUD stays under the main menu's title, the menu's buttons under the finger's reach.
  EXPECT_LT(RectOf("MainMenu/Safe/Title").screenRect().max.y, RectOf("GamePanel/HUD/Safe/Progress").screenRect().min.y);
}

INSTANTIATE_TEST_SUITE_P(Phones, LayoutTest,
                         ::testing::Values(Screen{"720x1280", {720, 1280}, {0, 0, 720, 1280}},
                                           Screen{"1080x1920", {1080, 1920}, {0, 0, 1080, 1920}},
                                           Screen{"1080x2400 notch", {1080, 2400}, {0, 60, 1080, 2250}},
                                           Screen{"1440x3120 notch", {1440, 3120}, {0, 80, 1440, 2900}},
                                           Screen{"desktop 540x960", {540, 960}, {0, 0, 540, 960}}),
                         [](const ::testing::TestParamInfo<Screen>& param) {
                           std::string name = param.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Every dialog, on a portrait phone and in a landscape window, shows its card and the buttons
// under it whole: a landscape screen is about 1080 canvas units high, less than most cards.
class WindowFitTest : public GameScreensTest, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(WindowFitTest, DialogsAndTheirButtonsStayOnScreen) {
  Start(AppOptions::Display::None);
  ASSERT_TRUE(booted);
  const glm::vec2 size = GetParam();
  Input::SetScreenSize(size);
  Input::State().safeArea = {0.0f, 0.0f, size.x, size.y};
  Frames(2);
  const tr::Rect screen{{0.0f, 0.0f}, size};
  auto expectOnScreen = [&](const std::vector<std::string>& parts) {
    Frames(3);
    for (const std::string& part : parts) {
      const tr::Rect r = RectOf(part).screenRect();
      EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max))
          << size.x << "x" << size.y << ": " << part << " [" << r.min.x << "," << r.min.y << " - " << r.max.x << "," << r.max.y << "]";
    }
  };
  struct Dialog {
    std::string window;
    std::vector<std::string> parts;
  };
  const std::vector<Dialog> dialogs = {
      {"SettingsPanel", {"SettingsPanel/Card", "SettingsPanel/Card/Close", "SettingsPanel/Card/RateUs"}},
      {"HardLevelDialog", {"HardLevelDialog/Panel", "HardLevelDialog/Panel/UnlockButton", "HardLevelDialog/SkipButton"}},
      {"RateUsWindow", {"RateUsWindow/Panel", "RateUsWindow/Panel/Close", "RateUsWindow/Panel/Submit"}},
      {"Shop", {"Shop/Dialog/Card", "Shop/Dialog/Card/Close", "Shop/Unlock", "Shop/MoreGems", "Shop/Diamonds"}},
  };
  for (const Dialog& dialog : dialogs) {
    auto* window = Object(dialog.window).GetComponent<Window>();
    ASSERT_NE(window, nullptr) << dialog.window;
    window->Open();
    expectOnScreen(dialog.parts);
    window->Close();
    Frames(2);
  }

  Get<LoosePanel>("LoosePanel").Open();
  Frames(160);  // its restart offer comes after a delay
  expectOnScreen({"LoosePanel/Panel", "LoosePanel/Panel/ContinueButton", "LoosePanel/Restart"});
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitTest,
                         ::testing::Values(glm::vec2(1080, 1920), glm::vec2(720, 1280), glm::vec2(1600, 900),
                                           glm::vec2(1280, 720)),
                         [](const ::testing::TestParamInfo<glm::vec2>& param) {
                           return std::to_string(static_cast<int>(param.param.x)) + "x" +
                                  std::to_string(static_cast<int>(param.param.y));
                         });

}  // namespace
}  // namespace tr::test

namespace tr::test {
namespace {

// The interface drawn without a GPU, the way the renderer draws it: the settings panel over the
// game, its switches in their colours, the slash over a switched-off icon.
class SoftScreenTest : public GameScreensTest {
 protected:
  Texture Draw() {
    Frames(1);
    Texture image(540, 960);
    Fill(image, glm::vec4(0, 0, 0, 1));
    Rasterize(engine().GetSystem<UiSystem>()->DrawList(), image);
    return image;
  }
  glm::vec4 At(const Texture& image, const std::string& path, glm::vec2 part) {
    tr::Rect r = RectOf(path).screenRect();
    return PixelAt(image, r.min + r.size() * part);
  }
  static bool Near(glm::vec4 a, glm::vec3 b) {
    return glm::all(glm::lessThan(glm::abs(glm::vec3(a) - b), glm::vec3(0.03f)));
  }
};

TEST_F(SoftScreenTest, TheSettingsPanelAsDrawnHeadless) {
  Start(AppOptions::Display::None);
  ASSERT_TRUE(booted);
  Get<SettingsPanel>("SettingsPanel").Show();
  Frames(20);
  Texture shown = Draw();
  WritePng(shown, "soft_settings.png");
  EXPECT_TRUE(Near(At(shown, "SettingsPanel/Card", {0.5f, 0.33f}), {1, 1, 1}));
  EXPECT_TRUE(Near(At(shown, "SettingsPanel/Card/SoundRow/Switch", {0.15f, 0.5f}), {0.30f, 0.82f, 0.45f}));
  EXPECT_TRUE(Near(At(shown, "SettingsPanel/Card/RateUs", {0.9f, 0.6f}), {1.0f, 0.72f, 0.18f}));

  Get<Toggle>("SettingsPanel/Card/VibrationRow/Switch").SetIsOn(false);
  Frames(30);
  Texture off = Draw();
  EXPECT_TRUE(Near(At(off, "SettingsPanel/Card/VibrationRow/Switch", {0.85f, 0.5f}), {0.74f, 0.77f, 0.86f}));
  // The slash's red runs across the middle of the vibration icon.
  glm::vec4 slash = At(off, "SettingsPanel/Card/VibrationRow/Off", {0.5f, 0.5f});
  EXPECT_GT(slash.r, 0.8f);
  EXPECT_LT(slash.g, 0.5f);
}

}  // namespace
}  // namespace tr::test
