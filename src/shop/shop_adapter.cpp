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
  if (!listBuilt) {
    list = GetList();
    listBuilt = true;
  }
  return list;
}

std::string ShopAdapter::GetItemName(int id) const {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", id + 1);
  return Prefix() + "_" + number;
}

std::string ShopAdapter::GetItemName() const {
  GameContext* context = GameContext::instance();
  int current = context ? context->GetShop(ShopName()).Data().current : 0;
  return GetItemName(current);
}

void ColorsShopAdapter::Describe(FieldVisitor& v) { Field(v, "skins", skins); }
void MeshShopAdapter::Describe(FieldVisitor& v) { Field(v, "items", items); }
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
