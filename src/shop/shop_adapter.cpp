/*
 * Turns each shop's item list into the views the shop screen shows, replacing icons with generated
 * pictures where it can. Items calls the virtual GetList once and keeps the result. The colour and
 * mesh shops render each item through one capture rig per adapter, made on first need, while the
 * theme shop paints a tiny two-colour texture. An adapter without its list falls back to the base
 * class's empty one.
 */
#include "shop/shop_adapter.h"

#include <cstdio>
#include <memory>

#include "level_flow/game_context.h"
#include "platform/gfx/texture.h"
#include "platform/ui/sprite.h"

namespace tr {
namespace {

std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(glm::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Paint(Texture& texture, int x, int y, const glm::vec4& c) {
  texture.SetPixel(x, y, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
}

// A 1x2 picture of the sky: bottom colour below, top colour above.
std::shared_ptr<Sprite> SkyIcon(const Theme& theme, const glm::vec4& defaultColor) {
  auto texture = std::make_shared<Texture>(1, 2);
  glm::vec4 bottom = defaultColor;
  glm::vec4 top = defaultColor;
  if (theme.skybox) {
    bottom = theme.skybox->GetColor("_Bottom");
    top = theme.skybox->GetColor("_Top");
  }
  // Pixels are stored rows from the top.
  Paint(*texture, 0, 0, top);
  Paint(*texture, 0, 1, bottom);
  texture->wrap = TextureWrap::Clamp;
  texture->MarkChanged();
  return Sprite::Create(texture, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f});
}

}  // namespace

const std::vector<ShopItemView>& ShopAdapter::Items() {
  // A flag rather than a test for emptiness, so a shop with no items is not rebuilt on every read.
  if (!listBuilt) {
    list = GetList();
    listBuilt = true;
  }
  return list;
}

std::string ShopAdapter::GetItemName(int id) const {
  char number[16];
  // Ids count from 0 but names from 1: with the prefix "item", id 0 gives "item_01" and id 99
  // gives "item_100".
  std::snprintf(number, sizeof number, "%02d", id + 1);
  return Prefix() + "_" + number;
}

std::string ShopAdapter::GetItemName() const {
  GameContext* context = GameContext::instance();
  // Without a game context the first item's name is used.
  int current = context ? context->GetShop(ShopName()).Data().current : 0;
  return GetItemName(current);
}

void ShopAdapter::DescribePictures(FieldVisitor& v) {
  Field(v, "pictureRig", pictureRig);
  Field(v, "pictureLevel", pictureLevel);
  Field(v, "pictureSize", pictureSize);
}

// Each shop's rig stands apart from the others and from the game's own capture rigs, out of
// every other rig camera's sight.
AssetRef<Sprite> ShopAdapter::CubePicture(std::shared_ptr<const ColorTheme> theme, AssetRef<Mesh> mesh) {
  if (!pictureRig) return {};
  static int rigsMade = 0;
  if (!rig) {
    // The counter is shared by all adapters, so rigs line up 40 units apart: the first at x 40,
    // the fiftieth at 2000, and the next back at 40.
    glm::vec3 place(40.0f * static_cast<float>(1 + rigsMade++ % 50), -5000.0f, 0.0f);
    rig = Instantiate(pictureRig, place, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (!rig) return {};
  // Each picture needs its own target, because the one rig is reused for the whole list.
  std::shared_ptr<Texture> target = SpriteCapture::MakeTarget(pictureSize);
  rig->CaptureItem(pictureLevel, target, std::move(theme), std::move(mesh));
  return AssetRef<Sprite>(Sprite::Create(target));
}

void ShopAdapter::OnDestroy() {
  // The rig is a separate object made by this adapter, so it has to be destroyed along with it.
  if (rig) Destroy(&rig->gameObject());
}

void ColorsShopAdapter::Describe(FieldVisitor& v) {
  Field(v, "skins", skins);
  DescribePictures(v);
}

void MeshShopAdapter::Describe(FieldVisitor& v) {
  Field(v, "items", items);
  DescribePictures(v);
}

std::vector<ShopItemView> ColorsShopAdapter::GetList() {
  if (!skins) return ShopAdapter::GetList();
  std::vector<ShopItemView> views = skins->ToItemViews();
  // Views and Items are matched by index. An empty picture, as when no rig template is set, leaves
  // the authored icon in place.
  for (std::size_t i = 0; i < views.size(); ++i)
    if (AssetRef<Sprite> picture = CubePicture(skins->Items[i].Skin.Shared(), {})) views[i].ico = picture;
  return views;
}

std::vector<ShopItemView> MeshShopAdapter::GetList() {
  if (!items) return ShopAdapter::GetList();
  std::vector<ShopItemView> views = items->ToItemViews();
  // Here the mesh varies and no theme is passed, the reverse of the colour shop.
  for (std::size_t i = 0; i < views.size(); ++i)
    if (AssetRef<Sprite> picture = CubePicture(nullptr, items->Items[i].Skin)) views[i].ico = picture;
  return views;
}
void ColorListShopAdapter::Describe(FieldVisitor& v) { Field(v, "items", items); }

void ThemeShopAdapter::Describe(FieldVisitor& v) {
  Field(v, "themes", themes);
  Field(v, "defaultColor", defaultColor);
}

std::vector<ShopItemView> ThemeShopAdapter::GetList() {
  if (!themes) return ShopAdapter::GetList();
  std::vector<ShopItemView> views = themes->ToItemViews();
  for (std::size_t i = 0; i < views.size(); ++i) views[i].ico = AssetRef<Sprite>(SkyIcon(themes->Items[i].Skin, defaultColor));
  return views;
}

}  // namespace tr
