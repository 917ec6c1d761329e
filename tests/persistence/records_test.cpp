/*
 * Exercises the in-memory rules of the record types without looking at their byte form: how scores
 * replace each other, where fresh levels come from, how unlocks and event parameters avoid
 * duplicates, and when skin listeners are called. Only the test of fresh records uses stored
 * state, through Prefs and ProgressLoader inside a temporary data folder.
 */
#include <gtest/gtest.h>

#include "persistence/event_data.h"
#include "persistence/hard_progression.h"
#include "persistence/progress_loader.h"
#include "persistence/progression.h"
#include "persistence/skin_shop.h"
#include "samples.h"

namespace tr {
namespace {

TEST(Records, RegiserHighscoreKeepsTiesAndLowerScores) {
  Progression p;
  EXPECT_TRUE(p.RegiserHighscore(3, {10, 14}));
  // A tie is refused even though its second value, 20, is higher than the stored 14.
  EXPECT_FALSE(p.RegiserHighscore(3, {10, 20}));
  EXPECT_FALSE(p.RegiserHighscore(3, {9, 9}));
  EXPECT_EQ(p.records[3], Progression::LevelResult(10, 14));
  // A higher score replaces the entry, and the second value is lifted to match it: {11, 2} ends up
  // as 11 and 11.
  EXPECT_TRUE(p.RegiserHighscore(3, {11, 2}));
  EXPECT_EQ(p.records[3], Progression::LevelResult(11, 11));
}

// Every default record is the fresh one, however it is made.
TEST(Records, FreshRecordsSeedLevelsFromTheKeyLevel) {
  test::TempDataFolder folder;
  EXPECT_EQ(Progression{}.currentLevel, 0);
  // The value is set after the first check, which covers the case of an absent key giving 0.
  Prefs::SetInt("level", 7);
  for (const Progression& p : {Progression{}, Progression::Fresh(), ProgressLoader<Progression>(Progression{}).Data(),
                               Progression(HardProgression{})}) {
    EXPECT_EQ(p.currentLevel, 7);
    EXPECT_EQ(p.lastOpenLevel, 7);
    EXPECT_TRUE(p.records.empty());
  }
  EXPECT_TRUE(HardProgression{}.unlockedLevels.empty());
  // A record read from a file keeps what the file says.
  ProgressLoader<Progression> stored(test::SampleProgression());
  // The second loader below is given a fresh record, so getting the sample back proves that saved
  // data wins over the default passed in.
  stored.Save();
  EXPECT_EQ(ProgressLoader<Progression>(Progression{}).Data(), test::SampleProgression());
}

TEST(Records, HardLevelsUnlockOnce) {
  HardProgression h;
  EXPECT_FALSE(h.IsLevelOpen(4));
  h.SetLevelUnlocked(4);
  h.SetLevelUnlocked(4);
  EXPECT_TRUE(h.IsLevelOpen(4));
  EXPECT_EQ(h.unlockedLevels.size(), 1u);
}

TEST(Records, EventDataKeepsOrderAndReplacesInPlace) {
  EventData e;
  EXPECT_FALSE(e.IsFull());
  e.Set("b", 1);
  e.Set("a", std::string("x"));
  e.Set("b", 2);
  EXPECT_TRUE(e.IsFull());
  ASSERT_EQ(e.parameters.size(), 2u);
  // Setting "b" again changes its value to 2 but leaves it ahead of "a", so the order is that of
  // first insertion.
  EXPECT_EQ(e.parameters[0].first, "b");
  EXPECT_EQ(std::get<int>(e.parameters[0].second), 2);
}

TEST(Records, SkinShopStartsWithItemZeroAndRaisesTheChosenSkin) {
  SkinShop s;
  EXPECT_TRUE(s.IsAvalible(0));
  EXPECT_FALSE(s.IsAvalible(1));
  s.ApplyCurrentSkin();  // no listener: nothing happens
  std::vector<int> seen;
  auto token = s.OnSkinChanged.Add([&](int id) { seen.push_back(id); });
  s.current = 3;
  s.ApplyCurrentSkin();
  s.OnSkinChanged.Remove(token);
  s.ApplyCurrentSkin();
  // Three calls to ApplyCurrentSkin leave one entry: the first came before the listener was added
  // and the last after it was removed.
  EXPECT_EQ(seen, std::vector<int>{3});
}

}  // namespace
}  // namespace tr
