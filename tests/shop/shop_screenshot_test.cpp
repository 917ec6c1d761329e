/*
 * Draws the shop and the run offscreen with the real renderer, saves the pictures and compares
 * what can be measured in them. Each test loads the game scene first, since the canvas and the
 * context come from it, and then changes records or places its own shop screen on that canvas.
 * Icons are compared by sampling their screen rectangles in the saved picture; the run is checked
 * through the scene's objects and shared assets.
 */
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "../services/services_fixture.h"
#include "level_flow/game_context.h"
#include "persistence/currency.h"
#include "platform/backends/desktop/desktop_window.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/template.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/png.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shop/shop_adapter.h"
#include "shop/shop_root.h"
#include "shop/shop_window.h"
#include "shop/window_tab.h"
#include "ui/main_menu.h"

namespace tr::test {
namespace {

// The shop over the game scene and the run with chosen skins, drawn by the real renderer. The
// pictures land in the build folder (screenshots/); docs/screens keeps copies.
class ShopScreenshotTest : public ServicesFixture {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  // Set in the constructor because gtest runs it before SetUp, which starts the game.
  ShopScreenshotTest() { display = AppOptions::Display::Offscreen; }

  void LoadGame() {
    // Renderer and input get the same size, and before the scene loads.
    app->window()->renderer().SetScreenSize({kWidth, kHeight});
    Input::SetScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    std::string error;
    ASSERT_TRUE(app->LoadScene("game", &error)) << error;
    Frames(2);
  }

  // Returns null on failure, and callers must check it: ASSERT macros work only in functions
  // returning void, so the checks here are EXPECTs that carry on.
  ShopRoot* PlaceShop() {
    std::string error;
    auto screen = AssetDatabase::LoadTemplate("templates/shop/shop_screen.json", &error);
    EXPECT_TRUE(screen) << error;
    GameObject* canvas = app->engine().Find("Canvas");
    EXPECT_NE(canvas, nullptr);
    if (!screen || !canvas) return nullptr;
    return Instantiate(*screen->root(), &canvas->transform())->GetComponent<ShopRoot>();
  }

  std::shared_ptr<Texture> Shot(const std::string& name) {
    const auto folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto file = folder / (name + ".png");
    std::string error;
    EXPECT_TRUE(app->SaveScreenshot(file, &error)) << error;
    // Reads the file back, so the comparisons work on the picture as it was saved.
    return Png::Read(file, &error);
  }

  // The colours of a 24 x 24 grid over a screen rectangle (pixels, origin bottom left).
  static std::vector<glm::vec3> Samples(const Texture& image, const Rect& rect) {
    constexpr int kGrid = 24;
    std::vector<glm::vec3> samples;
    for (int j = 0; j < kGrid; ++j)
      for (int i = 0; i < kGrid; ++i) {
        // The added half puts each sample in the middle of its grid cell: in a rectangle 48 pixels
        // wide the cells are 2 pixels wide and the first sample lies 1 pixel in.
        glm::vec2 at = rect.min + rect.size() * (glm::vec2(i, j) + 0.5f) / static_cast<float>(kGrid);
        int x = std::clamp(static_cast<int>(at.x), 0, image.width - 1);
        // Rectangles count y from the bottom and picture rows from the top, so in a picture 960
        // high y = 0 becomes row 959. The clamps keep samples of an icon that reaches past the
        // edge inside the pixel array.
        int row = std::clamp(image.height - 1 - static_cast<int>(at.y), 0, image.height - 1);
        const std::uint8_t* p = &image.pixels[static_cast<std::size_t>((row * image.width + x) * 4)];
        samples.push_back(glm::vec3(p[0], p[1], p[2]) / 255.0f);
      }
    return samples;
  }
  // The mean distance between paired colours, from 0 for equal pictures to about 1.73 for black
  // against white. Both lists must have the same length and not be empty; Samples always returns
  // 24 * 24 = 576 colours.
  static float Difference(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) sum += glm::length(a[i] - b[i]);
    return sum / static_cast<float>(a.size());
  }

  static SkinShop& Own(const std::string& shopName) {
    SkinShop& record = GameContext::instance()->GetShop(shopName).Data();
    // Changes the record in memory only. Ids 0 to 8 cover the nine items that each shop is
    // required to have at least.
    for (int id = 0; id < 9; ++id) record.purchases.insert(id);
    return record;
  }
};

TEST_F(ShopScreenshotTest, EveryTabPicturesItsItemsEachDifferentFromTheOthers) {
  LoadGame();
  ShopRoot* root = PlaceShop();
  ASSERT_NE(root, nullptr);
  // Owned before the screen opens, so that these items are shown unlocked.
  for (const char* shop : {"CubeColors", "CubesFinish", "SparkColors", "Backgrounds"}) Own(shop);
  GameContext::instance()->Diamonds->SetValue(250);

  for (const char* tab : {"Colors", "Shapes", "Sparks", "Skies"}) {
    auto* windowTab = root->transform().Find(std::string(tab) + "Tab")->gameObject().GetComponent<WindowTab>();
    ASSERT_NE(windowTab, nullptr) << tab;
    // Only the first pass opens the screen. It stays open after that, so later passes switch tabs
    // as a player would.
    if (!root->gameObject().activeSelf()) {
      root->currentTab = windowTab;
      root->Open();
    } else {
      windowTab->SelectTab();
    }
    Frames(15);  // cube pictures are taken one a frame
    auto shot = Shot(std::string("shop_") + tab);
    ASSERT_TRUE(shot) << tab;
    std::vector<std::vector<glm::vec3>> icons;
    for (const Ref<ShopView>& cell : root->CurrentShop()->Cells()) {
      auto* icon = cell->_icon->gameObject().GetComponent<RectTransform>();
      // Takes the icon's rectangle alone, as the cell's frame and background would make different
      // items look more alike.
      icons.push_back(Samples(*shot, icon->screenRect()));
    }
    ASSERT_GE(icons.size(), 9u) << tab;
    // Compares each pair once: nine icons make 36 pairs. A mean difference of 0.04 is the least
    // that counts as a different picture.
    for (std::size_t i = 0; i < icons.size(); ++i)
      for (std::size_t j = i + 1; j < icons.size(); ++j)
        EXPECT_GT(Difference(icons[i], icons[j]), 0.04f) << tab << ": items " << i << " and " << j << " look alike";
  }
}

TEST_F(ShopScreenshotTest, TheUnlockHighlightShowsOnALockedCellWhileTheGameIsPaused) {
  LoadGame();
  ShopRoot* root = PlaceShop();
  ASSERT_NE(root, nullptr);
  // Enough for one unlock at the first price of 100.
  GameContext::instance()->Diamonds->SetValue(120);
  root->Open();
  Frames(15);
  root->GetRandomSkin();
  Frames(40);  // 0.1 s dark, 0.1 s on the first cell, 0.1 s dark, into the second stop
  ShopWindow& shop = *root->CurrentShop();
  ASSERT_TRUE(shop.IsOpening());
  // Finds the lit cell by its state and not by its id, since the draw is random.
  auto lit = std::find_if(shop.Cells().begin(), shop.Cells().end(), [](const Ref<ShopView>& c) { return c->IsRandomSelected(); });
  ASSERT_NE(lit, shop.Cells().end());
  EXPECT_NE(lit, shop.Cells().begin()) << "item 0 is owned and never lit";
  Shot("shop_unlock");
}

TEST_F(ShopScreenshotTest, TheRunShowsTheChosenColoursShapeSparksAndSky) {
  LoadGame();
  struct Choice {
    const char* shop;
    int id;
  };
  // The first LoadGame supplies the context whose records are changed here. Each choice is added
  // to the purchases, made current and saved before the scene is loaded again.
  for (Choice c : {Choice{"CubeColors", 2}, Choice{"CubesFinish", 5}, Choice{"SparkColors", 3}, Choice{"Backgrounds", 2}}) {
    auto& loader = GameContext::instance()->GetShop(c.shop);
    loader.Data().purchases.insert(c.id);
    loader.Data().current = c.id;
    loader.Save();
  }
  LoadGame();  // every level start applies the chosen items afresh
  // The run starts only when the main menu lets it go, so Play is called before the frames that
  // lead up to the picture.
  if (Transform* menu = app->engine().Find("Canvas")->transform().Find("MainMenu"))
    menu->gameObject().GetComponent<MainMenu>()->Play();
  Frames(40);
  Shot("run_with_skins");

  auto colors = AssetDatabase::Load<ColorItems>("shops/cube_colors.json");
  auto scheme = AssetDatabase::Load<ColorScheme>("schemes/cube_scheme.json");
  // Compares pointers: the scheme must hold the list's own theme, not an equal one. Loading by
  // path gives the test the same shared assets as the game.
  EXPECT_EQ(scheme->theme, colors->Items[2].Skin.Shared());
  auto* body = app->engine().Find("Player/Center/Look/Visual/Body")->GetComponent<MeshRenderer>();
  // The mesh of shape 5, the id chosen for CubesFinish above.
  EXPECT_EQ(body->mesh.path(), "meshes/shop/gem");
  auto sparks = AssetDatabase::Load<ColorItemList>("shops/spark_colors.json");
  EXPECT_EQ(app->engine().Find("Player/Sparks")->GetComponent<ParticleSystem>()->startColor, sparks->Items[3].Skin);
  auto skies = AssetDatabase::Load<ThemesList>("shops/backgrounds.json");
  EXPECT_EQ(RenderSettings::skybox(), skies->Items[2].Skin.skybox.Shared());
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->clearFlags, CameraClearFlags::Skybox);
  scheme->SetTemplate(nullptr);  // the scheme asset outlives this test's game
}

}  // namespace
}  // namespace tr::test
