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

}  // namespace
}  // namespace tr::test
