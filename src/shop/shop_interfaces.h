#pragma once
#include <string>

namespace tr {

class Currency;

// What a shop window may ask of the shop screen's frame (ShopRoot::IShopWindow).
class IShopWindow {
 public:
  virtual ~IShopWindow() = default;
  virtual void ShowMessage(const std::string& message) = 0;
  virtual void UpdatePrice(int price) = 0;
  virtual Currency& Diamonds() = 0;
  virtual void TrackShopAction(const std::string& action) = 0;
};

// What the frame asks of a shop window (ShopRoot::IShop).
class IShop {
 public:
  virtual ~IShop() = default;
  virtual void Open(IShopWindow& shopWindow) = 0;
  virtual void Close() = 0;
  virtual void GetRandomSkin() = 0;
};

}  // namespace tr
