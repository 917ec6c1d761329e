/*
 * Checks the parts of the level flow that need little or no play: the analytics parameters, text
 * and score helpers, the loader's timing, the shared context and the shipped campaign list. Most
 * tests create a bare manager or context in the booted app without loading the game scene, so they
 * set the needed fields themselves and decide when frames run. The campaign test reads the real
 * asset, so a change to that list has to be matched here.
 */
#include <climits>
#include <memory>

#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "level_flow/game_context.h"
#include "level_flow/game_loader.h"
#include "level_content/level_description.h"
#include "level_flow/level_manager.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/key_value_store.h"

namespace tr {
namespace {

class LevelManagerTest : public FlowFixture {
 protected:
  // A manager that has not started a level, on a catalogue of `count` copies of level 1.
  LevelManager& Bare(int count) {
    // No frame is run in this helper, so the manager can be queried before it tries to build a
    // level.
    GameObject* go = app->engine().CreateGameObject("Level Manager");
    auto* manager = go->AddComponent<LevelManager>();
    auto catalogue = std::make_shared<LevelDescription>();
    auto level = AssetDatabase::LoadTemplate("levels/level_01.json");
    // All entries share one template, since only the number of levels matters to the callers.
    for (int i = 0; i < count; ++i) catalogue->startLevels.emplace_back(level);
    manager->levels = AssetRef<LevelDescription>(catalogue);
    return *manager;
  }
};

TEST_F(LevelManagerTest, LevelParametersNameTheLevelItsKindAndItsLoop) {
  LevelManager& manager = Bare(20);
  Prefs::SetInt(LevelManager::USER_LEVEL, 7);
  // The loop is (number - 1) / 20 + 1 in whole numbers, with 20 levels in the catalogue: 20 gives
  // 1, 21 gives 2, and 1006 gives 1005 / 20 = 50, plus 1 = 51.
  struct Case {
    LevelData data;
    const char* diff;
    int loop;
    const char* type;
  } cases[] = {
      {LevelData(1006, true), "normal", 51, "hard"},
      {LevelData(20, false), "easy", 1, "normal"},
      {LevelData(21, false), "normal", 2, "normal"},
  };
  for (const Case& c : cases) {
    manager.levelData = c.data;
    // The reported name is lower case with the hyphen turned into an underscore, as the expected
    // list shows.
    manager.levelData.SetName("Level-Seven");
    AnalyticsParams params = manager.GetLevelData();
    ASSERT_EQ(params.size(), 7u);
    // level_count is the 7 stored under USER_LEVEL, independent of the level number in each case.
    const AnalyticsParams expected{{"level_number", c.data.LevelVisibleNumber},
                                   {"level_name", std::string("level_seven")},
                                   {"level_count", 7},
                                   {"level_diff", std::string(c.diff)},
                                   {"level_loop", c.loop},
                                   {"level_random", 0},
                                   {"level_type", std::string(c.type)}};
    EXPECT_EQ(params, expected) << c.data.LevelVisibleNumber;
  }
}

TEST_F(LevelManagerTest, RenderingAndScores) {
  EXPECT_EQ(LevelManager::ExtractData({{"action", std::string("open")}}), "\n[action] = open\n");
  EXPECT_EQ(LevelManager::ExtractData({{"a", 3}, {"b", true}, {"c", std::string()}}), "\n[a] = 3\n[b] = True\n[c] = \n");
  EXPECT_EQ(LevelManager::ExtractData({}), "\n");
  // The score is 2 to the power of the level in a 32-bit int. Level 31 lands on the sign bit and
  // gives INT_MIN; from 32 on the shift count wraps, so 32 gives 1 and 33 gives 2.
  const std::pair<int, int> scores[] = {{0, 1}, {1, 2}, {10, 1024}, {31, INT_MIN}, {32, 1}, {33, 2}};
  for (auto [level, score] : scores) EXPECT_EQ(LevelManager::LevelToScore(level), score) << level;
}

TEST_F(LevelManagerTest, ALevelThatCannotBeBuiltIsOneErrorLineAndNoRun) {
  auto player = AssetDatabase::LoadTemplate("templates/run/player.json");
  GameObject* runner = Instantiate(*player->root());
  GameObject* go = app->engine().CreateGameObject("Level Manager");
  // Kept inactive until the player and the empty catalogue are in place, so the manager starts up
  // with both.
  go->SetActive(false);
  auto* manager = go->AddComponent<LevelManager>();
  manager->player = runner->GetComponent<Player>();
  manager->levels = AssetRef<LevelDescription>(std::make_shared<LevelDescription>());  // empty
  Prefs::SetInt("level", 3);
  // Marked just before activation, so errors logged during the preparation are not counted.
  const std::size_t mark = Log::Mark();
  go->SetActive(true);
  // Several frames show that the error is logged once and not repeated each frame.
  Frames(3);
  int errors = 0;
  for (const LogLine& line : Log::Since(mark))
    if (line.level == LogLevel::Error) ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(Log::Contains("[LevelMnnager] Cannot build level 3", mark));
  EXPECT_FALSE(manager->road);
  EXPECT_TRUE(Events("level_start").empty());
}

TEST_F(LevelManagerTest, WithNoWaitTheLoaderActivatesTheGameAtTheFirstFrame) {
  std::string error;
  ASSERT_TRUE(app->LoadScene("boot", &error)) << error;
  // Changed after the scene is loaded but before its first frame, so the waiting routine already
  // starts with zero.
  app->engine().FindObjectOfType<GameLoader>()->loadingTime = 0.0f;
  Frames(1);
  EXPECT_EQ(app->engine().scenes().activeScene().name, "boot") << "the routine resumes in the next frame";
  Frames(1);
  EXPECT_EQ(app->engine().scenes().activeScene().name, "game");
}

TEST_F(LevelManagerTest, TheContextSharesShopsAndKeepsTheLastHardKey) {
  GameObject* go = app->engine().CreateGameObject("Game Context");
  auto* context = go->AddComponent<GameContext>();
  ASSERT_EQ(GameContext::instance(), context);
  ProgressLoader<SkinShop>& first = context->GetShop("ColorShop");
  ProgressLoader<SkinShop>& second = context->GetShop("ColorShop");
  // Both calls must return the same loader object, so that two users of a shop see each other's
  // changes.
  EXPECT_EQ(&first, &second);
  EXPECT_NE(&first, &context->GetShop("ShapeShop"));
  EXPECT_EQ(first.Path().filename(), "ColorShop.dat");

  context->SetHardLevel(4);
  EXPECT_TRUE(GameContext::IsHardLevel());
  context->HardLevelComplete(Progression::LevelResult(9, 11));
  EXPECT_FALSE(GameContext::IsHardLevel());
  // The key outlives the hard level, so IsHardLevel(), not the key, tells whether one is being
  // played.
  EXPECT_EQ(context->HardLevelId(), 4);
  // A new loader reads the file again, which shows that the result was saved and not only held in
  // memory.
  ProgressLoader<HardProgression> stored{HardProgression{}};
  ASSERT_TRUE(stored.Data().records.contains(4));
  EXPECT_EQ(stored.Data().records.at(4), Progression::LevelResult(9, 11));

  // A second context gives way to the first.
  Ref<GameObject> duplicate = app->engine().CreateGameObject("Game Context 2");
  // The duplicate is held by a Ref, which turns false once the object is destroyed.
  duplicate->AddComponent<GameContext>();
  Frames(1);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(GameContext::instance(), context);
}

// The catalogue the game scene plays: the tutorial, Level_01 to Level_21 and three hard levels.
TEST_F(LevelManagerTest, TheShippedCampaignListsTheTutorialTheHandMadeAndTheHardLevels) {
  std::string error;
  auto campaign = AssetDatabase::Load<LevelDescription>("levels/campaign.json", &error);
  ASSERT_TRUE(campaign) << error;
  auto name = [](const std::shared_ptr<Template>& level) { return level ? level->root()->name() : std::string("<none>"); };
  // The tutorial and 21 levels make 22; the hard levels are kept apart and not counted.
  EXPECT_EQ(campaign->levelsCount(), 22);
  EXPECT_EQ(name(campaign->GetTutorialLevel()), "Tutorial");
  EXPECT_EQ(name(campaign->GetLevel(1)), "Level_01");
  EXPECT_EQ(name(campaign->GetLevel(21)), "Level_21");
  EXPECT_EQ(name(campaign->GetLevel(22)), "Level_02") << "the loop starts again at raw 2";
  for (int key : {5, 10, 15}) EXPECT_TRUE(campaign->IsHard(key)) << key;
  EXPECT_FALSE(campaign->IsHard(6));
  // Hard levels are looked up by key and not by position: key 10 is the second of 5, 10 and 15, so
  // it gives Hard_02.
  EXPECT_EQ(name(campaign->GetHardLevel(10)), "Hard_02");
}

}  // namespace
}  // namespace tr
