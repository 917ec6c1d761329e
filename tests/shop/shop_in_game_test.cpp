#include <gtest/gtest.h>

#include "../services/services_fixture.h"
#include "level_flow/game_context.h"
#include "persistence/currency.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "shop/shop_root.h"
#include "shop/shop_window.h"
#include "ui/win_menu.h"
#include "ui/window_controller.h"

namespace tr::test {
namespace {

// The shop as the game scene places it: reached from the main menu and the win screen, and
// named in every level start.
class ShopInGameTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    std::string error;
    ASSERT_TRUE(app->LoadScene("game", &error)) << error;
    Frames(5);
    Transform* shop = app->engine().Find("Canvas")->transform().Find("Shop");  // a closed window is inactive
    ASSERT_NE(shop, nullptr);
    root = shop->gameObject().GetComponent<ShopRoot>();
    ASSERT_NE(root, nullptr);
  }
  // What the button's click calls (the screens holding them are not shown here).
  void Click(const std::string& path) {
    Transform* button = app->engine().Find("Canvas")->transform().Find(path);
    ASSERT_NE(button, nullptr) << path;
    button->gameObject().GetComponent<Button>()->onClick.Invoke();
    Frames(2);
  }
  bool ShopOpen() const { return root->gameObject().activeSelf() && WindowController::instance()->IsOpen(*root); }

  ShopRoot* root = nullptr;
};

TEST_F(ShopInGameTest, LevelStartNamesTheItemInUseOfEveryShop) {
  Click("MainMenu/Safe/Play");  // the run starts when the main menu lets it go
  Frames(10);
  auto starts = Events("level_start");
  ASSERT_FALSE(starts.empty());
  struct Case {
    const char* prefix;
    const char* item;
  };
  for (Case c : {Case{"color", "color_01"}, Case{"cube", "cube_01"}, Case{"spark", "spark_01"},
                 Case{"background", "background_01"}})
    EXPECT_EQ(Param(starts.back(), c.prefix), c.item) << c.prefix;
}

TEST_F(ShopInGameTest, TheMainMenuAndTheWinScreenOpenTheShop) {
  EXPECT_FALSE(root->gameObject().activeSelf());
  Click("MainMenu/Safe/Shop");
  EXPECT_TRUE(ShopOpen()) << "the main menu's shop button";
  root->Close();
  Frames(1);
  EXPECT_FALSE(ShopOpen());

  Click("WinMenu/Safe/ShopButton");
  EXPECT_TRUE(ShopOpen()) << "the win screen's shop button";
  root->Close();
  Frames(1);

  // The win screen's one-time offer opens the shop only when an unlock is affordable.
  auto* win = app->engine().Find("Canvas")->transform().Find("WinMenu")->gameObject().GetComponent<WinMenu>();
  GameContext::instance()->Diamonds->SetValue(99);
  win->shopWinPrompt.Invoke();
  Frames(1);
  EXPECT_FALSE(ShopOpen());
  GameContext::instance()->Diamonds->SetValue(100);
  win->shopWinPrompt.Invoke();
  Frames(1);
  EXPECT_TRUE(ShopOpen());
}

}  // namespace
}  // namespace tr::test
