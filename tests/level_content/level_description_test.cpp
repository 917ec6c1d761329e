/*
 * Checks how a catalogue turns an ever-growing level number into a layout, how hard levels are
 * looked up, and which catalogues are refused. The lookup tests build catalogues in memory from
 * named empty templates, so a result can be recognised by its name. The loading tests run OnLoaded
 * or Describe directly and read the error text. The last test covers the naming and open flag of
 * the level data.
 */
#include "level_content/level_description.h"

#include <memory>

#include "level_content/level_data.h"
#include "level_fixture.h"
#include "platform/core/json_field_reader.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"

namespace tr {
namespace {

// A single named object with no Level on it. That is enough here because these catalogues are
// filled in directly and skip the check made at load.
std::shared_ptr<Template> Layout(const std::string& name) {
  auto layout = std::make_shared<Template>();
  layout->objects.push_back(std::make_unique<GameObject>(name));
  return layout;
}

// Layout i is named "L" plus i, so the name found tells the index that was chosen.
LevelDescription Catalogue(int count, int loopStart) {
  LevelDescription catalogue;
  for (int i = 0; i < count; ++i) catalogue.startLevels.push_back(AssetRef<Template>(Layout("L" + std::to_string(i))));
  catalogue.loopStart = loopStart;
  return catalogue;
}

TEST(LevelDescriptionTest, GetLevelLoopsBackFromLoopStart) {
  // The expected values past the end fit loopStart + (raw % count) % (count - loopStart). With 20
  // levels looping from 1, raw 38 gives 1 + 18 % 19 = 19, while 39 gives 1 + 19 % 19 = 1 and 40
  // gives 1 + 0 = 1. Level 1 thus comes twice in a row at that point.
  struct Case { int raw, loop10, loop1; };
  const Case cases[] = {{0, 0, 0},   {19, 19, 19}, {20, 10, 1}, {21, 11, 2}, {29, 19, 10},
                        {30, 10, 11}, {38, 18, 19}, {39, 19, 1}, {40, 10, 1}, {100, 10, 1}};
  LevelDescription loop10 = Catalogue(20, 10), loop1 = Catalogue(20, 1);
  for (const Case& c : cases) {
    EXPECT_EQ(LevelName(loop10.GetLevel(c.raw).get()), "L" + std::to_string(c.loop10)) << c.raw;
    EXPECT_EQ(LevelName(loop1.GetLevel(c.raw).get()), "L" + std::to_string(c.loop1)) << c.raw;
    EXPECT_EQ(loop1.GetLevelWithReplaced(c.raw), loop1.GetLevel(c.raw));
  }
  // Index 19 is the last of the first pass; from 20 on, layouts repeat.
  EXPECT_TRUE(loop10.IsUnique(19));
  EXPECT_FALSE(loop10.IsUnique(20));
}

TEST(LevelDescriptionTest, ALoopStartPastTheEndStaysInsideTheList) {
  // With 3 levels and a loop start of 7 there is no valid stretch to loop over. The test fixes
  // just the range of the result, not which level is picked; a negative number throws.
  LevelDescription catalogue = Catalogue(3, 7);
  for (int raw = 0; raw < 50; ++raw) {
    int index = catalogue.LevelIndex(raw);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 3);
  }
  EXPECT_THROW(catalogue.GetLevel(-1), std::out_of_range);
}

TEST(LevelDescriptionTest, HardLevelLookups) {
  LevelDescription catalogue = Catalogue(5, 1);
  auto second = Layout("hard_b"), last = Layout("hard_last");
  // Two entries share number 4 and the first has no layout. IsHard looks for any matching entry
  // with a layout, while GetHardLevel stops at the first match, so for 4 one says yes and the
  // other returns null.
  catalogue.hardLevels = {{4, AssetRef<Template>()}, {4, AssetRef<Template>(second)}, {9, AssetRef<Template>(last)}};
  EXPECT_TRUE(catalogue.IsHard(4)) << "a later entry with a layout counts";
  EXPECT_TRUE(catalogue.IsHard(9));
  EXPECT_FALSE(catalogue.IsHard(5));
  EXPECT_EQ(catalogue.GetHardLevel(4), nullptr) << "the first matching entry, even empty";
  EXPECT_EQ(catalogue.GetHardLevel(9), last);
  EXPECT_EQ(catalogue.GetHardLevel(123), last) << "no match: the last entry";

  catalogue.hardLevels = {{4, AssetRef<Template>()}};
  EXPECT_FALSE(catalogue.IsHard(4));
}

TEST(LevelDescriptionTest, TestLogsEveryRawIndex) {
  LevelDescription catalogue = Catalogue(20, 10);
  std::size_t mark = Log::Mark();
  catalogue.Test();
  // One line for each index from 0 to 999. The last is 10 + (999 % 20) % 10 = 19.
  EXPECT_EQ(Log::Since(mark).size(), 1000u);
  EXPECT_TRUE(Log::Contains("999 >>> L19", mark));
  EXPECT_TRUE(Log::Contains("20 >>> L10", mark));
}

class CatalogueAssetTest : public LevelFixture {};

// The shipped campaign holds the tutorial, a level-flow type: it is checked with the level flow.
TEST_F(CatalogueAssetTest, BadCataloguesAreRejected) {
  std::string error;
  LevelDescription empty;
  EXPECT_FALSE(empty.OnLoaded(&error));
  EXPECT_NE(error.find("startLevels"), std::string::npos);
  // Has valid levels, so the loop start is the one thing left to reject.
  LevelDescription negative = Catalogue(3, -1);
  EXPECT_FALSE(negative.OnLoaded(&error));
  EXPECT_NE(error.find("loopStart"), std::string::npos);
}

// A catalogue names levels: a template without a Level anywhere in it is refused at load.
TEST_F(CatalogueAssetTest, ATemplateThatIsNoLevelFailsTheLoad) {
  // Covers the list, the single field and a field nested in a list entry, each with the path the
  // error must give. In the first case levels/level_01.json is valid and the index [1] points at
  // the second entry.
  struct Case { nlohmann::json fields; const char* expected; };
  const Case cases[] = {
      {{{"startLevels", {"levels/level_01.json", "chunks/hill.json"}}},
       "field \"startLevels[1]\": chunks/hill.json is a Template, not a template with Level on its root"},
      {{{"tutorialLevel", "chunks/hill.json"}}, "field \"tutorialLevel\""},
      {{{"hardLevels", {{{"levelNumber", 5}, {"level", "chunks/hill.json"}}}}}, "field \"hardLevels[0].level\""},
  };
  for (const Case& c : cases) {
    // A new context for each case, because the reader records its failure there and an earlier one
    // would make the next case pass.
    LoadContext context;
    context.file = "levels/bad.json";
    context.object = "LevelDescription";
    LevelDescription catalogue;
    JsonFieldReader reader(c.fields, context);
    catalogue.Describe(reader);
    ASSERT_TRUE(context.Failed()) << c.fields.dump();
    EXPECT_NE(context.error.find(c.expected), std::string::npos) << context.error;
  }
}

TEST(LevelDataTest, NamesDifficultyAndOpenFlag) {
  LevelData data(12, false);
  EXPECT_EQ(data.LevelName, "not_set_yet");
  EXPECT_EQ(data.Continues, 0);
  EXPECT_TRUE(data.HardLevelOpen);
  // Letters are lower-cased and hyphens become underscores; the space and the exclamation mark
  // stay.
  data.SetName("Level-07 Big-Jump!");
  EXPECT_EQ(data.LevelName, "level_07 big_jump!");
  EXPECT_EQ(data.Difficulty(), "normal");
  data.HardLevelOpen = false;
  EXPECT_TRUE(data.IsLevelOpen()) << "normal levels are always open";

  LevelData hard(1004, true);
  EXPECT_EQ(hard.Difficulty(), "hard");
  // The same flag that a normal level ignores closes a hard one.
  hard.HardLevelOpen = false;
  EXPECT_FALSE(hard.IsLevelOpen());
}

}  // namespace
}  // namespace tr
