#include <memory>

#include <gtest/gtest.h>

#include "platform/core/asset_database.h"
#include "platform/gfx/texture.h"

namespace tr::test {
namespace {

// Content made by code on first use: made once, kept when the cache empties, and a plain
// provide in its place wins.
TEST(ProvidedOnFirstLoad, IsMadeOnceWhenFirstLoadedAndOutlivesTheCache) {
  int made = 0;
  AssetDatabase::ProvideOnFirstLoad("test/made_late", [&made] {
    ++made;
    return std::make_shared<Texture>(2, 2);
  });
  EXPECT_EQ(made, 0) << "nothing is made before someone loads it";
  auto first = AssetDatabase::Load<Texture>("test/made_late");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->path(), "test/made_late");
  AssetDatabase::Clear();
  EXPECT_EQ(AssetDatabase::Load<Texture>("test/made_late"), first);
  EXPECT_EQ(made, 1);

  AssetDatabase::ProvideOnFirstLoad("test/replaced", [&made] {
    ++made;
    return std::make_shared<Texture>(1, 1);
  });
  auto given = std::make_shared<Texture>(3, 3);
  AssetDatabase::Provide("test/replaced", given);
  EXPECT_EQ(AssetDatabase::Load<Texture>("test/replaced"), given);
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace tr::test
