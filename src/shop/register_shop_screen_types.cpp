/*
 * Tells the type registry about the shop screen's assets and components, then supplies the
 * generated cube meshes. Item lists are registered as assets; adapters, screen parts and skin
 * appliers as components, with their base classes named where they have one. Some methods are also
 * registered under a string name.
 */
#include "shop/register_shop_screen_types.h"

#include "platform/core/type_registry.h"
#include "shop/abstract_skin_picker.h"
#include "shop/cube_shapes.h"
#include "shop/item_lists.h"
#include "shop/particle_color_skin.h"
#include "shop/shop_adapter.h"
#include "shop/shop_root.h"
#include "shop/shop_view.h"
#include "shop/shop_window.h"
#include "shop/skin_picker.h"
#include "shop/skins_applyer.h"
#include "shop/theme_manager.h"
#include "shop/window_tab.h"

namespace tr {

void RegisterShopScreenTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterAsset<ColorItems>();
  registry.RegisterAsset<MeshItemList>();
  registry.RegisterAsset<AnimationItemList>();
  registry.RegisterAsset<ThemesList>();
  registry.RegisterAsset<ColorItemList>();

  registry.RegisterComponent<ShopAdapter>();
  // Base records the C++ parent with the registry; keep it in step with the class declaration.
  registry.RegisterComponent<ColorsShopAdapter>().Base<ShopAdapter>();
  registry.RegisterComponent<MeshShopAdapter>().Base<ShopAdapter>();
  registry.RegisterComponent<ThemeShopAdapter>().Base<ShopAdapter>();
  registry.RegisterComponent<ColorListShopAdapter>().Base<ShopAdapter>();

  registry.RegisterComponent<ShopView>();
  // These strings are separate from the C++ names, so renaming a method in code leaves its
  // registered name as it was.
  registry.RegisterComponent<WindowTab>()
      .Method("SelectTab", &WindowTab::SelectTab)
      .Method("ForceSelectTab", &WindowTab::ForceSelectTab)
      .Method("DeselectTab", &WindowTab::DeselectTab);
  registry.RegisterComponent<ShopWindow>();
  registry.RegisterComponent<ShopRoot>()
      .Base<Window>()
      .Method("GetRandomSkin", &ShopRoot::GetRandomSkin)
      .Method("MoreDiamonds", &ShopRoot::MoreDiamonds)
      .Method("TriggerWin", &ShopRoot::TriggerWin);

  registry.RegisterBase<AbstractSkinPicker>();
  registry.RegisterComponent<SkinsApplyer>().Base<AbstractSkinPicker>();
  registry.RegisterComponent<ParticleColorSkin>().Base<AbstractSkinPicker>();
  registry.RegisterComponent<ThemeManager>().Base<AbstractSkinPicker>().Method("SetTheme", &ThemeManager::SetTheme);
  registry.RegisterComponent<SkinPicker>();

  // These are finished assets rather than types: eight meshes under "meshes/shop/".
  CubeShapes::Provide();
}

}  // namespace tr
