#pragma once
#include "shop/abstract_skin_picker.h"
#include "shop/item_lists.h"

namespace tr {

class ParticleSystem;

// Shows the chosen particle colour as the particles' start colour.
class ParticleColorSkin : public AbstractSkinPicker {
  TR_COMPONENT(ParticleColorSkin)
 public:
  AssetRef<ColorItemList> items;
  Ref<ParticleSystem> particles;

  void Describe(FieldVisitor& v) override;
  void UpdateSkin(int id) override;
  std::string GetShopName() const override { return items ? items->ShopName : AbstractSkinPicker::GetShopName(); }
};

}  // namespace tr
