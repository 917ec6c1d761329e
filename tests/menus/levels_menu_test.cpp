#include <gtest/gtest.h>

#include <memory>

#include "level_content/level_description.h"
#include "persistence/hard_progression.h"
#include "ui/levels_menu_cells.h"

namespace tr::test {
namespace {

using Kind = LevelsMenuCell::Kind;

LevelDescription CatalogueWithHard(std::initializer_list<int> keys) {
  LevelDescription catalogue;
  for (int key : keys) catalogue.hardLevels.push_back({key, AssetRef<Template>(std::make_shared<Template>())});
  return catalogue;
}

TEST(LevelsMenuCells, FreshPlayerSeesLevelOneAndTheLockedNext) {
  Progression progress;
  auto cells = LevelsMenuCells(progress, HardProgression{}, CatalogueWithHard({0}));
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], (LevelsMenuCell{.kind = Kind::Normal, .key = 0}));
  EXPECT_EQ(cells[1].kind, Kind::Next);
  EXPECT_EQ(cells[1].key, 1);
}

TEST(LevelsMenuCells, GridStopsAtLevel501) {
  Progression progress;
  progress.lastOpenLevel = 800;
  auto cells = LevelsMenuCells(progress, HardProgression{}, LevelDescription{});
  ASSERT_EQ(cells.size(), 502u);
  EXPECT_EQ(cells[500].key, 500);
  EXPECT_EQ(cells[500].kind, Kind::Normal);
  EXPECT_EQ(cells[501].kind, Kind::Next);
}

TEST(LevelsMenuCells, HardLevelFollowsItsLevelOnceThatLevelWasPassed) {
  LevelDescription catalogue = CatalogueWithHard({4});
  catalogue.hardLevels.push_back({2, AssetRef<Template>()});  // an entry without a level is no hard level
  Progression progress;
  progress.lastOpenLevel = 4;
  auto cells = LevelsMenuCells(progress, HardProgression{}, catalogue);
  for (const auto& cell : cells) EXPECT_NE(cell.kind, Kind::Hard) << "level 5 not passed yet";

  progress.lastOpenLevel = 5;
  cells = LevelsMenuCells(progress, HardProgression{}, catalogue);
  ASSERT_EQ(cells.size(), 8u);
  EXPECT_EQ(cells[4].key, 4);
  EXPECT_EQ(cells[5], (LevelsMenuCell{.kind = Kind::Hard, .key = 4, .open = false}));
  EXPECT_EQ(cells[6].key, 5);
  EXPECT_EQ(cells[7].kind, Kind::Next);
}

TEST(LevelsMenuCells, CellsCarryResultsAndLocks) {
  LevelDescription catalogue = CatalogueWithHard({1, 3});
  Progression progress;
  progress.lastOpenLevel = 6;
  progress.records[0] = {7, 7};
  progress.records[3] = {4, 7};
  HardProgression hard;
  hard.records[1] = {9, 11};  // won, although the unlocked set lacks it
  hard.SetLevelUnlocked(3);
  auto cells = LevelsMenuCells(progress, hard, catalogue);

  ASSERT_EQ(cells[0].key, 0);
  EXPECT_TRUE(cells[0].hasResult);
  EXPECT_EQ(cells[0].highscore, 7);
  EXPECT_FALSE(cells[1].hasResult);
  EXPECT_EQ(cells[2], (LevelsMenuCell{.kind = Kind::Hard, .key = 1, .hasResult = true, .highscore = 9,
                                      .maxHighscore = 11, .open = false}));
  EXPECT_EQ(cells[4], (LevelsMenuCell{.kind = Kind::Normal, .key = 3, .hasResult = true, .highscore = 4,
                                      .maxHighscore = 7}));
  EXPECT_EQ(cells[5], (LevelsMenuCell{.kind = Kind::Hard, .key = 3, .open = true}));
}

}  // namespace
}  // namespace tr::test
