/*
 * Checks the data behind the shop screen: item names, the lists on sale, the stored records and
 * the generated sky icons. The adapters are taken from the tabs of the placed screen, while
 * records come from the game context by shop name. No test here buys anything.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/asset_database.h"
#include "platform/gfx/texture.h"
#include "shop/item_lists.h"
#include "shop/shop_adapter.h"
#include "shop_fixture.h"

namespace tr::test {
namespace {

using ShopModelTest = ShopFixture;

TEST_F(ShopModelTest, ItemNamesCarryThePrefixAndATwoDigitNumber) {
  ShopAdapter adapter;
  struct Case {
    int id;
    const char* name;
  };
  // Ids count from 0 and names from 1, so id 8 gives item_09. The padding is a minimum width: id
  // 99 gives the three digits of item_100.
  for (Case c : {Case{0, "item_01"}, Case{8, "item_09"}, Case{9, "item_10"}, Case{99, "item_100"}, Case{120, "item_121"}})
    EXPECT_EQ(adapter.GetItemName(c.id), c.name);
}

TEST_F(ShopModelTest, TheGameSellsFourShopsOfAtLeastNineItemsUnderDistinctNames) {
  std::set<std::string> names;
  for (const char* tab : {"Colors", "Shapes", "Sparks", "Skies"}) {
    ShopAdapter& adapter = *Shop(tab).content;
    EXPECT_GE(adapter.Items().size(), 9u) << tab;
    names.insert(adapter.ShopName());
  }
  EXPECT_EQ(names.size(), 4u);
  EXPECT_TRUE(names.contains(ShopWindow::CUBES_FINISH));
  // The spins go with the shapes id for id.
  auto spins = AssetDatabase::Load<AnimationItemList>("shops/cube_spins.json");
  auto shapes = AssetDatabase::Load<MeshItemList>("shops/cube_shapes.json");
  ASSERT_TRUE(spins && shapes);
  EXPECT_EQ(spins->Items.size(), shapes->Items.size());
  // Starts at 1 because item 0 needs no mesh of its own: choosing it leaves the cube with its
  // rounded mesh.
  for (std::size_t i = 1; i < shapes->Items.size(); ++i) EXPECT_FALSE(shapes->Items[i].Skin->data.Empty()) << i;
}

TEST_F(ShopModelTest, AFreshRecordOwnsItemZeroAndHasNoFileUntilSaved) {
  // Asking for a record yields defaults in memory; the file appears only with Save.
  ProgressLoader<SkinShop>& shop = Context().GetShop("Backgrounds");
  EXPECT_EQ(shop.Data().current, 0);
  EXPECT_EQ(shop.Data().purchases, std::set<int>{0});
  EXPECT_FALSE(std::filesystem::exists(shop.Path()));
  shop.Save();
  EXPECT_TRUE(std::filesystem::exists(shop.Path()));
}

TEST_F(ShopModelTest, AnUnreadableRecordStartsFromItsDefaults) {
  std::filesystem::path file = dataDir / "Data" / "SparkColors.dat";
  // The stream below does not create missing folders, so the folder has to exist first.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << "not a record";
  OpenOn("Sparks");
  EXPECT_EQ(Record("Sparks").purchases, std::set<int>{0});
  EXPECT_TRUE(Shop("Sparks").Cells().at(0)->IsSelected());
}

TEST_F(ShopModelTest, SkyIconsShowTheSkysTwoColoursOrThePlainColour) {
  auto& adapter = static_cast<ThemeShopAdapter&>(*Shop("Skies").content);
  const auto& views = adapter.Items();
  for (std::size_t i = 0; i < views.size(); ++i) {
    const Theme& theme = adapter.themes->Items[i].Skin;
    Texture& texture = *views[i].ico->texture;
    ASSERT_EQ(texture.width, 1);
    ASSERT_EQ(texture.height, 2);
    glm::vec4 top = theme.skybox ? theme.skybox->GetColor("_Top") : adapter.defaultColor;
    glm::vec4 bottom = theme.skybox ? theme.skybox->GetColor("_Bottom") : adapter.defaultColor;
    // Rows are stored from the top.
    EXPECT_NEAR(texture.pixels[0] / 255.0f, top.r, 0.01f) << i;
    // Four bytes a pixel and one pixel a row put the bottom colour at bytes 4 to 7, so 4 is its
    // red and 6 its blue.
    EXPECT_NEAR(texture.pixels[4] / 255.0f, bottom.r, 0.01f) << i;
    EXPECT_NEAR(texture.pixels[6] / 255.0f, bottom.b, 0.01f) << i;
  }
  EXPECT_FALSE(adapter.themes->Items.back().Skin.skybox) << "one background is the plain colour";
}

}  // namespace
}  // namespace tr::test
