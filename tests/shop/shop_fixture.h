#pragma once
#include <string>
#include <vector>

#include "../services/services_fixture.h"
#include "level_flow/game_context.h"
#include "shop/shop_root.h"
#include "shop/shop_window.h"
#include "shop/window_tab.h"

namespace tr::test {

// The game headless with a game context, a window controller and the shop screen from its
// template on a canvas. Tabs by name: "Colors", "Shapes", "Sparks", "Skies".
class ShopFixture : public ServicesFixture {
 protected:
  void SetUp() override;

  GameContext& Context() const { return *GameContext::instance(); }
  Currency& Diamonds() const { return *Context().Diamonds; }
  WindowTab& Tab(const std::string& shop) const;
  ShopWindow& Shop(const std::string& shop) const { return *Tab(shop).Shop; }
  SkinShop& Record(const std::string& shop) const;
  // Opens the screen on the tab of `shop`.
  void OpenOn(const std::string& shop);
  // Texts of the flying messages made since the screen was placed.
  std::vector<std::string> Messages() const;
  // Runs real-time frames until the unlock animation of the shown window ends.
  void FinishAnimation();

  ShopRoot* root = nullptr;
};

}  // namespace tr::test
