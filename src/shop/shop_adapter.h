#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/template.h"
#include "shop/item_lists.h"
#include "shop/sprite_capture.h"

namespace tr {

// Presents one shop's item list to the shop screen.
class ShopAdapter : public Component {
  TR_COMPONENT(ShopAdapter)
 public:
  virtual std::string Prefix() const { return "item"; }
  virtual std::string ShopName() const { return "Default"; }
  virtual std::vector<ShopItemView> GetList() { return {}; }

  // Built on the first read and kept.
  const std::vector<ShopItemView>& Items();
  // Prefix + "_" + (id + 1) with at least two digits.
  std::string GetItemName(int id) const;
  // The name of the item chosen in this shop's record.
  std::string GetItemName() const;

  // Shops of cubes picture their items with a snapshot rig made from this template; without
  // one the authored icons show.
  TemplateRef<SpriteCapture> pictureRig;
  int pictureLevel = 6;
  int pictureSize = 192;

  void OnDestroy() override;

 protected:
  // A picture of the cube of pictureLevel in `theme` shaped as `mesh`, filled in by the rig a
  // frame or a few later; none without a rig.
  AssetRef<Sprite> CubePicture(std::shared_ptr<const ColorTheme> theme, AssetRef<Mesh> mesh);
  void DescribePictures(FieldVisitor& v);

  std::vector<ShopItemView> list;
  bool listBuilt = false;

 private:
  Ref<SpriteCapture> rig;
};

class ColorsShopAdapter : public ShopAdapter {
  TR_COMPONENT(ColorsShopAdapter)
 public:
  AssetRef<ColorItems> skins;
  void Describe(FieldVisitor& v) override;
  std::string Prefix() const override { return skins ? skins->Prefix : ShopAdapter::Prefix(); }
  std::string ShopName() const override { return skins ? skins->ShopName : ShopAdapter::ShopName(); }
  std::vector<ShopItemView> GetList() override;
};

class MeshShopAdapter : public ShopAdapter {
  TR_COMPONENT(MeshShopAdapter)
 public:
  AssetRef<MeshItemList> items;
  void Describe(FieldVisitor& v) override;
  std::string Prefix() const override { return items ? items->Prefix : ShopAdapter::Prefix(); }
  std::string ShopName() const override { return items ? items->ShopName : ShopAdapter::ShopName(); }
  std::vector<ShopItemView> GetList() override;
};

// Background icons are made from each sky's two colours, so the authored icons never show.
class ThemeShopAdapter : public ShopAdapter {
  TR_COMPONENT(ThemeShopAdapter)
 public:
  AssetRef<ThemesList> themes;
  glm::vec4 defaultColor{0.19f, 0.3f, 0.47f, 1.0f};
  void Describe(FieldVisitor& v) override;
  std::string Prefix() const override { return themes ? themes->Prefix : ShopAdapter::Prefix(); }
  std::string ShopName() const override { return themes ? themes->ShopName : ShopAdapter::ShopName(); }
  std::vector<ShopItemView> GetList() override;
};

// The particle colours' shop.
class ColorListShopAdapter : public ShopAdapter {
  TR_COMPONENT(ColorListShopAdapter)
 public:
  AssetRef<ColorItemList> items;
  void Describe(FieldVisitor& v) override;
  std::string Prefix() const override { return items ? items->Prefix : ShopAdapter::Prefix(); }
  std::string ShopName() const override { return items ? items->ShopName : ShopAdapter::ShopName(); }
  std::vector<ShopItemView> GetList() override { return items ? items->ToItemViews() : ShopAdapter::GetList(); }
};

}  // namespace tr
