#pragma once
#include <string>

#include "shop/shop_interfaces.h"
#include "ui/window.h"

namespace tr {

class RectTransform;
class ShopWindow;
class Text;
class WindowTab;

// The shop screen: one tab per shop around a common frame with the unlock price, the flying
// messages and the advert for more diamonds.
class ShopRoot : public Window, public tr::IShopWindow {
  TR_COMPONENT(ShopRoot)
 public:
  using IShopWindow = tr::IShopWindow;
  using IShop = tr::IShop;

  static constexpr const char* MORE_GEMS = "more_gems";

  int adsReward = 50;
  Ref<Text> priceText;
  Ref<Text> noGems;
  Ref<RectTransform> noCoinsTarget;
  Ref<WindowTab> currentTab;

  void Describe(FieldVisitor& v) override;

  void Open() override;
  void Close() override;
  void OpenTab(WindowTab& tab);
  void TryDeselectTab();
  void GetRandomSkin();
  void MoreDiamonds();
  void TriggerWin();

  void ShowMessage(const std::string& text) override;
  void UpdatePrice(int price) override;
  Currency& Diamonds() override;
  void TrackShopAction(const std::string& action) override;

  ShopWindow* CurrentShop() const { return currentShop.Get(); }

 private:
  void TakeDiamonds();
  std::string Section() const;

  Currency* diamonds = nullptr;
  Ref<ShopWindow> currentShop;
};

}  // namespace tr
