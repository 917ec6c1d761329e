/*
 * Plays one generated level inside the booted app, from the main menu to the reported win. SetUp
 * builds the app on a fresh data folder, and the test stores the level number, loads the game
 * scene and replaces the player's input with a scripted axis. Each frame it finds the player's
 * distance along the joined road, sets the axis from the level report, and scans new log lines for
 * a win or a loss.
 */
#include <filesystem>
#include <memory>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "level_content/level_description.h"
#include "level_content/level_generator.h"
#include "level_content/path_combiner.h"
#include "level_flow/level_manager.h"
#include "level_play.h"
#include "platform/core/asset_database.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/storage/key_value_store.h"
#include "scripted_axis.h"
#include "ui/main_menu.h"

namespace tr {
namespace {

// The game scene itself, from the main menu's play to the win the finish reports, on a
// generated level, with the scripted finger on the player's input.
class GameScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dataDir = std::filesystem::temp_directory_path() / ("level_content_game_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    // Configured before the app is built and boots, with a consent state in which the dialog does
    // not apply.
    AdsNetworkSettings adverts;
    adverts.consent = ConsentDialogState::DoesNotApply;
    AdsSdk::Configure(adverts);
    AppOptions options;
    options.assets = TWINROAD_ASSET_DIR;
    options.dataDir = dataDir;
    app = std::make_unique<GameApp>(options);
    std::string error;
    ASSERT_TRUE(app->Boot(&error)) << error;
    Input::Reset();
  }
  void TearDown() override {
    // The app goes first, while the adverts, assets and folder it was started with still exist.
    app.reset();
    AdsSdk::Reset();
    AssetDatabase::Clear();
    std::filesystem::remove_all(dataDir);
  }

  std::unique_ptr<GameApp> app;
  std::filesystem::path dataDir;
};

TEST_F(GameScenario, AGeneratedLevelIsPlayedToItsFinishAndWon) {
  const int raw = 25;
  // Stored before the scene loads, so that the level manager starts on it. The number counts from
  // zero: 25 here is level 26 in the log.
  Prefs::SetInt("level", raw);
  std::size_t mark = Log::Mark();
  std::string error;
  ASSERT_TRUE(app->LoadScene("game", &error)) << error;
  app->RunFrames(1);
  if (MainMenu* menu = app->engine().FindObjectOfType<MainMenu>()) menu->Play();
  ASSERT_TRUE(LevelManager::instance);
  LevelManager& manager = *LevelManager::instance;
  ASSERT_TRUE(manager.road);
  ASSERT_GE(raw, manager.levels->levelsCount()) << "the catalogue must leave this level to the generator";
  auto axis = std::make_shared<ScriptedAxis>();
  manager.player->input = axis;

  LevelReport report;
  report.kind = "generated";
  // The report lists what stands on the road; the scripted finger decides from it when to split.
  LevelProbe::Read(app->engine(), *manager.road, manager.generator.Get(), report);
  // Joins the pieces into one path, so that a single distance covers the whole road. The pointers
  // refer to paths owned by the road's pieces, which must stay alive meanwhile.
  std::vector<const VertexPath*> paths;
  for (const Ref<PathCreator>& piece : manager.road->path) paths.push_back(&piece->path());
  PathCombiner road(paths);

  bool won = false;
  // At most 10800 frames, three minutes at 60 frames a second.
  for (int frame = 0; frame < 60 * 180 && !won; ++frame) {
    axis->now = FingerWantsSplit(report, road.GetNearDistance(manager.player->transform().position())) ? 1.0f : 0.0f;
    app->RunFrames(1);
    // The mark moves on after each frame, so each line is looked at once and a loss is caught on
    // the frame it happens. The tag must be spelled as the game logs it.
    for (const LogLine& line : Log::Since(mark)) {
      EXPECT_NE(line.text, "[LevelMnnager] Level lost");
      won = won || (line.text.starts_with("[LevelMnnager] Track finish level " + std::to_string(raw + 1)) &&
                    line.text.find("[result] = win") != std::string::npos);
    }
    mark = Log::Mark();
  }
  EXPECT_TRUE(won) << "no win reported";
  // Winning index 25 opens 26, while the record is kept under 25 itself.
  EXPECT_EQ(manager.Progress().Data().lastOpenLevel, raw + 1);
  ASSERT_TRUE(manager.Progress().Data().records.contains(raw));
  EXPECT_GE(manager.Progress().Data().records.at(raw).highscore, 10);
}

}  // namespace
}  // namespace tr
