#pragma once
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/field_visitor.h"
#include "platform/ui/sprite.h"

namespace tr {

// How an item is meant to be obtained; reported as its source in analytics.
enum class UnlockType { RANDOM = 0, ADS = 1, FREE = 2 };

// What the shop screen needs of an item, whatever its payload.
struct ShopItemView {
  AssetRef<Sprite> ico;
  int price = 0;
  UnlockType unlockType = UnlockType::RANDOM;
};

// An authored list of what one shop sells. The array index is the item's id everywhere: in the
// record, in the grid and in the analytics names.
template <class T>
class ItemList : public Asset {
 public:
  struct ShopItem {
    AssetRef<Sprite> ico;
    int price = 0;
    T Skin{};
    UnlockType unlockType = UnlockType::RANDOM;

    void Describe(FieldVisitor& v) {
      Field(v, "ico", ico);
      Field(v, "price", price);
      Field(v, "Skin", Skin);
      Field(v, "unlockType", unlockType);
    }
    ShopItemView ToItemView() const { return {ico, price, unlockType}; }
  };

  std::string ShopName;
  std::vector<ShopItem> Items;
  std::string Prefix;

  void Describe(FieldVisitor& v) override {
    Field(v, "ShopName", ShopName);
    Field(v, "Items", Items);
    Field(v, "Prefix", Prefix);
  }

  std::vector<ShopItemView> ToItemViews() const {
    std::vector<ShopItemView> views;
    views.reserve(Items.size());
    for (const ShopItem& item : Items) views.push_back(item.ToItemView());
    return views;
  }
};

}  // namespace tr
