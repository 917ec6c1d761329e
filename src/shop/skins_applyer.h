#pragma once
#include "shop/abstract_skin_picker.h"
#include "shop/item_lists.h"

namespace tr {

// Shows the chosen colour theme: the cube colour scheme switches and re-dresses the cubes.
class SkinsApplyer : public AbstractSkinPicker {
  TR_COMPONENT(SkinsApplyer)
 public:
  AssetRef<ColorScheme> scheme;
  AssetRef<ColorItems> colors;

  void Describe(FieldVisitor& v) override;
  void UpdateSkin(int id) override;
  std::string GetShopName() const override { return colors ? colors->ShopName : AbstractSkinPicker::GetShopName(); }
};

}  // namespace tr
