#include <gtest/gtest.h>

#include "platform/core/asset_database.h"
#include "platform/render/number_atlas.h"
#include "render_fixture.h"

namespace tr {
namespace {

TEST(NumberAtlasTest, CellOffsetsFollowTheGrid) {
  struct Case {
    int s;
    glm::vec2 offset;
  } cases[] = {{1, {0, 1}}, {4, {0.75f, 1}}, {5, {0, 0.75f}}, {11, {0.5f, 0.5f}}, {15, {0.5f, 0.25f}}, {16, {0.75f, 0.25f}}};
  for (const Case& c : cases) EXPECT_EQ(NumberAtlas::CellOffset(c.s), c.offset) << "s = " << c.s;
}

TEST(NumberAtlasTest, LabelsAbbreviateBigNumbers) {
  struct Case {
    int level;
    const char* label;
  } cases[] = {{1, "2"}, {10, "1024"}, {15, "32768"}, {16, "64K"}, {19, "512K"}, {20, "1M"}, {29, "512M"}, {30, "1B"}, {31, "2B"}};
  for (const Case& c : cases) EXPECT_EQ(NumberAtlas::Label(c.level), c.label);
}

// Ink (alpha) of one cell of a 4x4 atlas, as seen through scale 0.25 and the cell's offset with
// repeat wrapping, the way the cube shader samples it (v up from the image's bottom row).
float InkSeenThroughOffset(const Texture& atlas, int s, float u, float v) {
  glm::vec2 offset = NumberAtlas::CellOffset(s);
  float su = u * 0.25f + offset.x, sv = v * 0.25f + offset.y;
  su -= std::floor(su);
  sv -= std::floor(sv);
  int x = std::min(atlas.width - 1, static_cast<int>(su * static_cast<float>(atlas.width)));
  int yFromBottom = std::min(atlas.height - 1, static_cast<int>(sv * static_cast<float>(atlas.height)));
  int y = atlas.height - 1 - yFromBottom;
  return atlas.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.width) + static_cast<std::size_t>(x)) * 4 + 3] / 255.0f;
}

// Width of the ink across the middle of a face showing cell s.
float InkWidth(const Texture& atlas, int s) {
  float left = 1, right = 0;
  for (int i = 0; i < 200; ++i) {
    float u = (static_cast<float>(i) + 0.5f) / 200.0f;
    for (float v : {0.45f, 0.5f, 0.55f})
      if (InkSeenThroughOffset(atlas, s, u, v) > 0.5f) {
        left = std::min(left, u);
        right = std::max(right, u);
      }
  }
  return right > left ? right - left : 0.0f;
}

TEST(NumberAtlasTest, EachNumberSitsInTheCellItsOffsetShowsAndStaysInside) {
  std::string error;
  auto atlas = NumberAtlas::Generate(false, 64, &error);
  ASSERT_TRUE(atlas) << error;
  ASSERT_EQ(atlas->width, 256);
  for (int s = 1; s <= 15; ++s) {
    // The face edges stay clear, so no neighbour bleeds in and the number is centred.
    for (float t = 0.0f; t <= 1.0f; t += 0.05f)
      for (auto [u, v] : {std::pair{t, 0.02f}, std::pair{t, 0.98f}, std::pair{0.02f, t}, std::pair{0.98f, t}})
        EXPECT_EQ(InkSeenThroughOffset(*atlas, s, u, v), 0.0f) << "s " << s << " at " << u << "," << v;
    EXPECT_GT(InkWidth(*atlas, s), 0.1f) << "cell of s = " << s << " is empty";
  }
  // More digits, wider ink: 2 (s 1), 64 (s 6), 512 (s 9), 8192 (s 13), 32768 (s 15).
  EXPECT_LT(InkWidth(*atlas, 1), InkWidth(*atlas, 6));
  EXPECT_LT(InkWidth(*atlas, 6), InkWidth(*atlas, 9));
  EXPECT_LT(InkWidth(*atlas, 9), InkWidth(*atlas, 13));
  EXPECT_LT(InkWidth(*atlas, 13), InkWidth(*atlas, 15) + 0.02f);
  // The sixteenth cell of the base atlas is unused.
  EXPECT_EQ(InkWidth(*atlas, 16), 0.0f);
}

TEST(NumberAtlasTest, BigAtlasFillsAllSixteenCells) {
  auto atlas = NumberAtlas::Generate(true, 64);
  ASSERT_TRUE(atlas);
  for (int s = 1; s <= 16; ++s) EXPECT_GT(InkWidth(*atlas, s), 0.1f) << "s = " << s;
}

class ProvidedAtlasTest : public RenderFixture {};

TEST_F(ProvidedAtlasTest, AtlasesAreReachableByPath) {
  auto base = AssetDatabase::Load<Texture>("textures/base_numbers");
  auto big = AssetDatabase::Load<Texture>("textures/big_numbers");
  ASSERT_TRUE(base);
  ASSERT_TRUE(big);
  EXPECT_EQ(base->width, 512);
  EXPECT_NE(base, big);
}

// The provided atlases are painted when first needed, with the same pixels Generate makes.
TEST_F(ProvidedAtlasTest, ProvidedAtlasesPaintTheGeneratedPixelsWhenFirstNeeded) {
  for (bool big : {false, true}) {
    auto provided = AssetDatabase::Load<Texture>(big ? "textures/big_numbers" : "textures/base_numbers");
    ASSERT_TRUE(provided);
    auto generated = NumberAtlas::Generate(big, 128);
    ASSERT_TRUE(generated);
    provided->EnsurePixels();
    EXPECT_EQ(provided->width, generated->width);
    EXPECT_EQ(provided->height, generated->height);
    EXPECT_TRUE(provided->pixels == generated->pixels) << (big ? "big" : "base");
  }
}

}  // namespace
}  // namespace tr
