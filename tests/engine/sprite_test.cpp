/*
 * Checks how a sprite's rect maps to texture pixels and how rect and pivot are read from JSON.
 * Rects count from the texture's lower-left pixel while texture coordinates here run down from the
 * top row, so most of the care goes into flipping y.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/core/asset_database.h"
#include "platform/core/type_registry.h"
#include "platform/ui/sprite.h"

namespace tr::test {
namespace {

// The texture pixel (x right, y up from the bottom row) under a sprite-space point (0..1).
glm::ivec2 PixelUnder(const Sprite& sprite, glm::vec2 local) {
  // Local y points up and v points down, hence 1 - y. For rect {2, 1, 4, 2} in an 8 by 4 texture,
  // local (0.1, 0.1) gives uv (0.3, 0.7), so column 2 and row 2 from the top, which is pixel (2,
  // 1).
  glm::vec2 uv = glm::mix(sprite.uvMin(), sprite.uvMax(), glm::vec2(local.x, 1.0f - local.y));
  const Texture& t = *sprite.texture;
  int column = static_cast<int>(uv.x * static_cast<float>(t.width));
  int rowFromTop = static_cast<int>(uv.y * static_cast<float>(t.height));
  return {column, t.height - 1 - rowFromTop};
}

TEST(SpriteRect, TheLowerLeftPixelIsTheOrigin) {
  auto texture = std::make_shared<Texture>(8, 4);
  // Points lie well inside a pixel, not on its edge, where the truncation to int could fall either
  // way.
  struct Case {
    glm::vec4 rect;
    glm::vec2 local;
    glm::ivec2 pixel;
  } cases[] = {
      {{0, 0, 1, 1}, {0.5f, 0.5f}, {0, 0}},   // the lower-left pixel
      {{7, 3, 1, 1}, {0.5f, 0.5f}, {7, 3}},   // the upper-right pixel
      {{2, 1, 4, 2}, {0.1f, 0.1f}, {2, 1}},   // a region's lower-left
      {{2, 1, 4, 2}, {0.9f, 0.9f}, {5, 2}},   // and its upper-right
  };
  for (const Case& c : cases) {
    auto sprite = Sprite::Create(texture, c.rect);
    EXPECT_EQ(PixelUnder(*sprite, c.local), c.pixel) << c.rect.x << "," << c.rect.y;
  }
}

class SpriteAsset : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Instance().RegisterAsset<Sprite>();
    // Provided from code, so no texture file is needed. Its 64 by 32 size is what the rects below
    // are measured against.
    AssetDatabase::Provide("textures/sheet", std::make_shared<Texture>(64, 32));
  }
};

TEST_F(SpriteAsset, ThePivotIsAuthoredAsAFractionOfTheRect) {
  WriteAsset("sprites/star.json",
             R"({"type": "Sprite", "texture": "textures/sheet", "rect": [32, 0, 32, 16], "pivot": [0.5, 0]})");
  WriteAsset("sprites/whole.json", R"({"type": "Sprite", "texture": "textures/sheet"})");
  std::string error;
  auto star = AssetDatabase::Load<Sprite>("sprites/star.json", &error);
  ASSERT_TRUE(star) << error;
  // The pivot is scaled by the rect's size only: 0.5 * 32 = 16 and 0 * 16 = 0. The rect's own
  // offset of 32 is not added.
  EXPECT_EQ(star->pivotPixels(), glm::vec2(16, 0));
  auto whole = AssetDatabase::Load<Sprite>("sprites/whole.json", &error);
  ASSERT_TRUE(whole) << error;
  // With no rect or pivot authored, the sprite covers the whole texture and pivots at its centre.
  EXPECT_EQ(whole->rect, glm::vec4(0, 0, 64, 32));
  EXPECT_EQ(whole->pivot, glm::vec2(0.5f));

  // Too large both ways: 48 + 32 = 80 exceeds 64, and 24 + 16 = 40 exceeds 32.
  WriteAsset("sprites/outside.json", R"({"type": "Sprite", "texture": "textures/sheet", "rect": [48, 24, 32, 16]})");
  EXPECT_FALSE(AssetDatabase::Load<Sprite>("sprites/outside.json", &error));
  EXPECT_NE(error.find("the sprite's rect lies outside its texture"), std::string::npos) << error;
}

}  // namespace
}  // namespace tr::test
