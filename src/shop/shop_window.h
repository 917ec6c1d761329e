#pragma once
#include <functional>
#include <vector>

#include "persistence/progress_loader.h"
#include "persistence/skin_shop.h"
#include "platform/core/component.h"
#include "platform/core/template.h"
#include "shop/shop_interfaces.h"
#include "shop/shop_view.h"

namespace tr {

class ShopAdapter;

// A scene object's name in lower case, as the analytics name the shop's sections.
std::string LowerName(const GameObject& object);

// One shop's tab: its grid of cells, choosing an owned item and the random unlock.
class ShopWindow : public Component, public IShop {
  TR_COMPONENT(ShopWindow)
 public:
  static constexpr int RANDOM_JUMPS = 7;
  static constexpr const char* CUBES_FINISH = "CubesFinish";

  int startPrice = 100;
  int priseDelta = 10;
  Ref<GameObject> grid;
  Ref<ShopAdapter> content;
  TemplateRef<ShopView> prefab;

  // Called between storing a purchase and charging for it; tests stop the process here.
  static inline std::function<void()> afterPurchaseStored;

  void Describe(FieldVisitor& v) override;

  void Open(IShopWindow& shopWindow) override;
  void Close() override;
  void GetRandomSkin() override;

  void InitGrid();
  void UpdatePrice();
  bool IsPurchaseAvalible(int money) const;
  void SetCurrentItem(int id);
  void SaveCurrentItem(int id);
  void OnOpenItemClick(int id);
  void OpenRandomComplete(int openedSkin);
  void TrackItemAction(const std::string& action, int id);

  // The cells the highlight visits, the won one first.
  static std::vector<int> HighlightPath(int target, const std::vector<int>& unopened);

  bool IsInited() const { return isInited; }
  bool IsOpening() const { return isOpening; }
  int CurrentItem() const { return currentItem; }
  int CurrentPrice() const { return currentPrice; }
  const std::vector<Ref<ShopView>>& Cells() const { return items; }

 private:
  static Routine ShowRandom(Ref<ShopWindow> window, ProgressLoader<SkinShop>* record, int target,
                            std::vector<int> unopened);
  int PriceFor(const SkinShop& record) const;
  void ListenToCell(int id);
  ShopView* Cell(int id) const;

  bool isInited = false;
  std::vector<Ref<ShopView>> items;
  int currentItem = 0;
  int currentPrice = 0;
  ProgressLoader<SkinShop>* provider = nullptr;
  IShopWindow* root = nullptr;
  bool isOpening = false;
};

}  // namespace tr
