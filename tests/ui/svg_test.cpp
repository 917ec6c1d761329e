/*
 * Checks that SVG text becomes a texture of the right size and colours, that bad input is refused
 * with a reason, and that a picture cannot show another file. The last test loads the game's own
 * pictures through the asset database and lays them out on one sheet. Pixels are read, and the
 * sheet painted, with the helpers of the software rasterizer.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/asset_database.h"
#include "platform/ui/image.h"
#include "platform/ui/svg/svg_image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "soft_rasterizer.h"

namespace tr::test {
namespace {

int OpaquePixels(const Texture& t) {
  t.EnsurePixels();
  int count = 0;
  // Starts at the first alpha byte and steps by whole pixels. Half-transparent ones, at about 128,
  // do not count.
  for (std::size_t i = 3; i < t.pixels.size(); i += 4) count += t.pixels[i] > 200;
  return count;
}

TEST(SvgImageTest, DrawsAPictureAtTheAskedScaleWithStraightAlpha) {
  const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="4">
      <rect x="0" y="0" width="5" height="4" fill="#ff8000"/>
      <rect x="5" y="0" width="5" height="4" fill="#0000ff" opacity="0.5"/></svg>)";
  std::string error;
  auto texture = SvgImage::RasterizeData(svg, 2.0f, &error);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->width, 20);
  EXPECT_EQ(texture->height, 8);
  // At scale 2 the left rect covers x 0..10 and the right one 10..20, so both probes are well
  // inside flat colour.
  glm::vec4 left = PixelAt(*texture, {2, 2});
  EXPECT_NEAR(left.r, 1.0f, 0.01f);
  EXPECT_NEAR(left.g, 0.5f, 0.01f);
  glm::vec4 right = PixelAt(*texture, {15, 2});
  EXPECT_NEAR(right.b, 1.0f, 0.02f);  // not darkened by premultiplying
  EXPECT_NEAR(right.a, 0.5f, 0.01f);
}

TEST(SvgImageTest, BadPicturesAreRefusedWithAReason) {
  struct Case {
    const char* svg;
    const char* reason;
  } cases[] = {
      {"not svg at all", "not an SVG picture"},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0"/>)", "width and height"},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="10"/>)", "at most"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SvgImage::RasterizeData(c.svg, 1.0f, &error)) << c.svg;
    // The reason needs to be only a part of the message, so its wording can change around it.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// A picture cannot pull other files in: a game asset is drawn from itself alone.
TEST(SvgImageTest, ReferencesToOtherFilesDrawNothing) {
  Texture red(4, 4);
  Fill(red, glm::vec4(1, 0, 0, 1));
  std::filesystem::path png = std::filesystem::temp_directory_path() / "twinroad_svg_probe.png";
  // Without a real file at the path, the picture would come out empty for the wrong reason and the
  // test would prove nothing.
  ASSERT_TRUE(WritePng(red, png.string()));
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="8" height="8">)"
                    R"(<image x="0" y="0" width="8" height="8" xlink:href="file://)" + png.string() + R"("/></svg>)";
  std::string error;
  auto texture = SvgImage::RasterizeData(svg, 1.0f, &error);
  // Removed before the next ASSERT, which leaves the test at once when it fails and would keep the
  // file behind.
  std::filesystem::remove(png);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(OpaquePixels(*texture), 0);
}

// Every icon and panel of the game loads as a sprite and draws something; the sheet of them
// all is written next to the test for a person to look at.
TEST(SvgImageTest, TheGamesIconsAndPanelsLoadAsSprites) {
  // This test does not use UiFixture, so it registers the UI types itself before loading sprites.
  RegisterUiTypes();
  AssetDatabase::SetRoot(TWINROAD_ASSET_DIR);
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const char* folder : {"ui/icons", "ui/panels"})
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TWINROAD_ASSET_DIR) / folder)) {
      std::string path = std::string(folder) + "/" + entry.path().filename().string();
      std::string error;
      auto sprite = AssetDatabase::Load<Sprite>(path, &error);
      ASSERT_TRUE(sprite) << path << ": " << error;
      // More than an eighth of the area must be nearly opaque: over 8192 pixels for a 256x256
      // picture.
      EXPECT_GT(OpaquePixels(*sprite->texture), sprite->texture->width * sprite->texture->height / 8) << path;
      sprites.push_back(sprite);
    }
  // Room for 18 pictures; any beyond that fall below the sheet, where Rasterize cuts them off.
  Texture sheet(256 * 6, 256 * 3);
  Fill(sheet, glm::vec4(0.25f, 0.55f, 0.9f, 1.0f));
  UiDrawList list;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    // Cells are 256 wide with a margin of 28 around at most 200 of picture. Sprite 7 goes to
    // column 1, row 1, at (284, 284).
    glm::vec2 at(static_cast<float>(i % 6) * 256.0f + 28.0f, static_cast<float>(i / 6) * 256.0f + 28.0f);
    glm::vec2 size = glm::min(glm::vec2(sprites[i]->texture->width, sprites[i]->texture->height), glm::vec2(200.0f));
    // A white tint with the mask flag off shows the picture in its own colours.
    list.quads.push_back({at, at + size, {0, 0}, {1, 1}, glm::vec4(1.0f), sprites[i]->texture.Shared(), false});
  }
  Rasterize(list, sheet);
  WritePng(sheet, "ui_icons.png");
}

}  // namespace
}  // namespace tr::test
