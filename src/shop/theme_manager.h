#pragma once
#include <glm/glm.hpp>

#include "shop/abstract_skin_picker.h"
#include "shop/item_lists.h"

namespace tr {

// Shows the chosen background: the sky of the theme, or the plain colour when it has none.
// Hard levels keep the sky of their own.
class ThemeManager : public AbstractSkinPicker {
  TR_COMPONENT(ThemeManager)
 public:
  glm::vec4 standartColor{0.19f, 0.3f, 0.47f, 1.0f};
  AssetRef<ThemesList> themes;

  void Describe(FieldVisitor& v) override;
  void UpdateSkin(int id) override;
  std::string GetShopName() const override { return themes ? themes->ShopName : AbstractSkinPicker::GetShopName(); }
  void SetTheme() {}
};

}  // namespace tr
