/*
 * Plays the level flow through the real scenes: first start, win, loss, paid continue, hard
 * levels, pause and a restart after a kill. The tests seed the start level where they need one,
 * load the game through the fixture, drive LevelManager and the menus, and then compare stored
 * progress and the ordered analytics events. Moving to another level or continuing replaces the
 * LevelManager, so Manager() has to be asked again after such a step. Adverts and loads finish
 * over several frames, so frames must run before their effect can be checked.
 */
#include <filesystem>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "flow_fixture.h"
#include "level_content/level_description.h"
#include "level_content/simple_move.h"
#include "level_flow/game_context.h"
#include "level_flow/level_manager.h"
#include "persistence/progress_loader.h"
#include "persistence/progression.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/hierarchy_loader.h"
#include "platform/core/template.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/storage/key_value_store.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/scripted_ads.h"
#include "run/raw_tap_input.h"
#include "services/ad_manager.h"
#include "ui/hard_level_dialog.h"
#include "ui/levels_menu.h"
#include "ui/loose_panel.h"
#include "ui/main_menu.h"
#include "ui/win_menu.h"

namespace tr {
namespace {

using ::testing::ElementsAre;

// Condenses the event stream into short string lists, so one matcher can check order, count and
// result together.
class FlowScenario : public FlowFixture {
 protected:
  // The level events in order, each with its result.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : Events(""))
      if (event.name.starts_with("level_") || event.name == "result_window")
        names.push_back(event.name + ":" + TextParam(event, "result"));
    return names;
  }
  std::vector<std::string> AdvertPlacements() const {
    std::vector<std::string> placements;
    for (const AnalyticsEvent& event : Events("video_ads_available")) placements.push_back(TextParam(event, "placement"));
    return placements;
  }
};

TEST_F(FlowScenario, TheBootSceneHandsOverToTheGameSceneWithOneContext) {
  std::string error;
  ASSERT_TRUE(app->LoadScene("0", &error)) << error;
  Frames(10);
  EXPECT_EQ(app->engine().scenes().activeScene().name, "boot") << "activation is held back while the loader waits";
  // Kept so that the instance after the scene change can be compared by address.
  GameContext* bootContext = GameContext::instance();
  ASSERT_NE(bootContext, nullptr);
  Frames(90);
  ASSERT_EQ(app->engine().scenes().activeScene().name, "game");
  EXPECT_EQ(GameContext::instance(), bootContext) << "the boot scene's context outlives the hand-over";
  EXPECT_EQ(app->engine().FindObjectsOfType<GameContext>().size(), 1u) << "the game scene's copy destroyed itself";
  ASSERT_TRUE(LevelManager::instance);
  EXPECT_EQ(Events("level_start").size(), 1u);
}

TEST_F(FlowScenario, AFreshInstallStartsTheTutorialSlot) {
  LoadGame();
  LevelManager& manager = Manager();
  EXPECT_EQ(manager.level, 0);
  EXPECT_NE(std::dynamic_pointer_cast<RawTapInput>(manager.player->input), nullptr) << "the tutorial plays on taps";
  auto starts = Events("level_start");
  ASSERT_EQ(starts.size(), 1u);
  // Raw levels count from 0 and the reported number from 1, so raw level 0 is reported as 1.
  EXPECT_EQ(IntParam(starts[0], "level_number"), 1);
  EXPECT_EQ(IntParam(starts[0], "level_count"), 1);
  EXPECT_EQ(TextParam(starts[0], "level_name"), "tutorial");
  EXPECT_EQ(TextParam(starts[0], "level_type"), "normal");
  EXPECT_EQ(IntParam(starts[0], "cube_size"), manager.road->startLevel);
  EXPECT_EQ(Prefs::GetInt(LevelManager::LEVEL_STARTED), 1);
  EXPECT_TRUE(manager.player->enabled()) << "the run is under way";
}

TEST_F(FlowScenario, AWinIsStoredAtOnceAndTheNextLoadPlaysTheNextLevel) {
  LoadGame();
  const int maxLevel = Manager().road->maxLevel;
  // Two below the maximum, so the record must hold the size that was reached and not just the
  // road's limit.
  Manager().Win(maxLevel - 2);
  {
    // Read back from the file, as a process killed right after the win would find it.
    ProgressLoader<Progression> stored{Progression{}};
    // Winning raw level 0 moves both the current and the furthest level to 1, while the record
    // stays under key 0, the level that was won.
    EXPECT_EQ(stored.Data().currentLevel, 1);
    EXPECT_EQ(stored.Data().lastOpenLevel, 1);
    ASSERT_TRUE(stored.Data().records.contains(0));
    EXPECT_EQ(stored.Data().records.at(0), Progression::LevelResult(maxLevel - 2, maxLevel));
  }
  ASSERT_TRUE(Manager().winPanel);
  EXPECT_TRUE(Manager().winPanel->gameObject().activeSelf()) << "the win screen opens after the save";
  auto finishes = Events("level_finish");
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(TextParam(finishes[0], "result"), "win");
  EXPECT_EQ(IntParam(finishes[0], "cube_size"), maxLevel - 2);

  // Going on brings up an interstitial under the placement "level_complete". Play() closes it and
  // then answers the menu that holds the new level.
  Manager().TryStartNextLevel();
  Play();
  EXPECT_EQ(Manager().level, 1);
  EXPECT_EQ(Manager().levelData.LevelVisibleNumber, 2);
  EXPECT_EQ(std::dynamic_pointer_cast<RawTapInput>(Manager().player->input), nullptr);
  EXPECT_THAT(EventNames(), ElementsAre("level_start:<none>", "level_finish:win", "result_window:next",
                                        "level_start:<none>"));
  EXPECT_EQ(IntParam(Events("level_start").back(), "level_count"), 2);
  EXPECT_THAT(AdvertPlacements(), ElementsAre("level_complete"));
}

TEST_F(FlowScenario, AContinueResumesBehindTheLossPointWithTheBonus) {
  LoadGame();
  // Lets the run get more than 5 units down the road, so that there is a loss point worth resuming
  // from.
  Frames(150);
  LevelManager& lost = Manager();
  std::vector<const VertexPath*> paths;
  for (auto& creator : lost.road->path) paths.push_back(&creator->path());
  const float lostAt = PathCombiner(paths).GetNearDistance(lost.player->transform().position());
  const float progress = lost.player->GetProgress();
  // Everything needed from the lost run is copied out before Continue() replaces the level;
  // afterwards the reference must not be read.
  const int startLevel = lost.road->startLevel, maxLevel = lost.road->maxLevel;
  ASSERT_GT(lostAt, 5.0f);
  lost.Loose();
  lost.Continue();
  Frames(3);

  LevelManager& resumed = Manager();
  EXPECT_FALSE(GameContext::IsContinue()) << "the checkpoint is used once";
  EXPECT_EQ(resumed.levelData.Continues, 1);
  // The collected pointers belong to the old road, so the list is rebuilt from the resumed one.
  paths.clear();
  for (auto& creator : resumed.road->path) paths.push_back(&creator->path());
  const float resumedAt = PathCombiner(paths).GetNearDistance(resumed.player->transform().position());
  // The three frames run since the continue may carry the player a little past the loss point,
  // hence the extra unit. The lower bound leaves room for the ten units that a gap ahead costs.
  EXPECT_LE(resumedAt, lostAt + 1.0f);
  EXPECT_GT(resumedAt, lostAt - 12.0f);
  // The centre cube comes back at the level that matches the progress made, rounded down. With
  // start 2, maximum 10 and progress 0.3 that is 2 + 8 * 0.3 = 4.4, so 4.
  const int expectedLevel = static_cast<int>(std::floor(startLevel + (maxLevel - startLevel) * progress));
  EXPECT_EQ(resumed.player->center->level, expectedLevel);
  resumed.player->SetBoxes([](Box& box) { EXPECT_TRUE(box.anyMerge) << box.name(); });
  EXPECT_EQ(Events("level_start").size(), 1u) << "a continued level is not a new start";
}

// A hard level unlocked from the levels menu starts when the advert's reward comes, at the end
// of a frame: the level held under the menu runs one frame before its reload, and must not
// report a start that no finish follows.
TEST_F(FlowScenario, ALevelLeftFromTheMenuBeforeItsRunStartedReportsNoStart) {
  LoadGame();
  Manager().Win(Manager().road->maxLevel);
  Manager().TryStartNextLevel();
  // Plain frames are run here instead of Play(), because Play() would answer the menu and start
  // the level that has to stay waiting.
  Frames(30);  // the next level waits under the main menu, behind the interstitial
  CloseShownAdverts();
  ASSERT_TRUE(AdManager::Instance && AdManager::Instance->IsRewardingReady());
  auto* levels = app->engine().FindObjectOfType<LevelsMenu>(true);
  ASSERT_NE(levels, nullptr);
  // The outcome is queued before the advert is asked for, so the one that opens next ends as
  // watched.
  ScriptedAds::PushOutcome(AdOutcome::Watched);
  levels->StartClosedHardLevel(5);
  // Manager() is asked again on each pass, because the reward swaps in a new manager at a frame
  // that is not known beforehand.
  for (int frame = 0; frame < 600 && !Manager().levelData.IsHardLevel; ++frame) Frames(1);
  ASSERT_TRUE(Manager().levelData.IsHardLevel);
  Play();
  // The second level_start belongs to the hard level. A start reported by the level left under the
  // menu would add a third one here.
  EXPECT_THAT(EventNames(), ElementsAre("level_start:<none>", "level_finish:win", "result_window:next",
                                        "level_start:<none>"));
}

TEST_F(FlowScenario, AContinueWithNoAdvertReadyChangesNothing) {
  // Starts from the settings the fixture made, so only the fill changes. It is applied before the
  // game loads, so no advert can have been fetched earlier.
  AdsNetworkSettings empty = AdsSdk::Settings();
  empty.fill = 0.0f;
  AdsSdk::Configure(empty);
  LoadGame();
  LevelManager* lost = &Manager();
  lost->Loose();
  ASSERT_TRUE(lost->loosePanel && lost->gamePanel);
  EXPECT_TRUE(lost->loosePanel->gameObject().activeSelf());
  EXPECT_FALSE(lost->gamePanel->activeSelf());
  lost->TryContinue();
  Frames(60);
  // The same manager address means that the level was not reloaded.
  EXPECT_EQ(&Manager(), lost);
  EXPECT_FALSE(GameContext::IsContinue());
  EXPECT_TRUE(lost->loosePanel->IsAutoRestartPending()) << "the lose screen still restarts by itself";
}

TEST_F(FlowScenario, AContinueIsPaidWithAWatchedRewardedAdvert) {
  LoadGame();
  LevelManager* lost = &Manager();
  // Gives the rewarded advert time to load, since the fixture configures a latency of 0.1.
  Frames(30);
  ASSERT_TRUE(AdManager::Instance && AdManager::Instance->IsRewardingReady());
  ScriptedAds::PushOutcome(AdOutcome::Watched);
  lost->Loose();
  lost->TryContinue();
  // From the swap on, the old pointer may only be compared as an address, never followed.
  for (int frame = 0; frame < 120 && &Manager() == lost; ++frame) Frames(1);
  ASSERT_NE(&Manager(), lost) << "the reward reloads the level";
  Frames(2);
  EXPECT_EQ(Manager().levelData.Continues, 1);
  EXPECT_THAT(AdvertPlacements(), ::testing::Contains("revive"));
  auto* menu = app->engine().FindObjectOfType<MainMenu>(true);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->gameObject().activeSelf()) << "the run goes on at once, not under the menu";
  // The main menu holds the game at time scale 0, so 1 confirms that nothing pauses the resumed
  // run.
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(FlowScenario, AHardLevelKeyedAfterALevelIsEnteredAndLeft) {
  // The campaign offers its first hard level after raw level 5.
  Prefs::SetInt("level", 5);

  // The data folder is new and holds no stored progress, so the start level comes from the "level"
  // preference.
  LoadGame();
  ASSERT_EQ(Manager().level, 5);
  Manager().Win(Manager().road->maxLevel);
  Manager().TryStartNextLevel();
  Play();
  EXPECT_TRUE(Manager().levelData.IsHardLevel);
  EXPECT_EQ(Manager().levelData.LevelVisibleNumber, 1006);
  EXPECT_EQ(Manager().levelData.LevelName, "hard_01");
  EXPECT_FALSE(Manager().levelData.HardLevelOpen) << "nothing unlocked it yet";
  // The one start counted here is that of raw level 5, played before the hard level.
  EXPECT_EQ(Events("level_start").size(), 1u) << "a locked hard level waits for its dialog";

  Manager().HardLevelExit();
  Play();
  EXPECT_FALSE(Manager().levelData.IsHardLevel);
  // The win on level 5 had already moved the progress to 6, so leaving the hard level lands there
  // and not on 5 again.
  EXPECT_EQ(Manager().level, 6);
  EXPECT_FALSE(GameContext::IsHardLevel());
}

TEST_F(FlowScenario, AnAppPausedMidLevelReportsGameClosedBeforeTheNextStart) {
  LoadGame();
  Frames(60);
  // Pausing is the last chance to store a finish for this run, because a killed process gets no
  // further call.
  app->engine().SetApplicationPaused(true);
  Frames(1);
  Start();  // killed while paused, started again
  LoadGame();
  // The analytics mark is still the one from SetUp, so the list covers both app runs. The finish
  // of the killed run is sent by the second run, ahead of its own start.
  EXPECT_THAT(EventNames(), ElementsAre("level_start:<none>", "level_finish:game_closed", "level_start:<none>"));
  auto closed = Events("level_finish").front();
  EXPECT_EQ(IntParam(closed, "level_number"), 1);
  EXPECT_GE(IntParam(closed, "time"), 0);
  // The progress is that of the 60 frames played before the pause, so it has to survive the
  // restart.
  EXPECT_GT(IntParam(closed, "progress"), 0);
  EXPECT_TRUE(Log::Contains("Finish previous ", logMark));
}

TEST_F(FlowScenario, ALevelEndedNormallyLeavesNoPendingFinish) {
  LoadGame();
  // The pause prepares the same pending finish as a kill would. The normal end of the level has to
  // discard it, or a game_closed finish would show up in the list below.
  app->engine().SetApplicationPaused(true);
  Frames(1);
  app->engine().SetApplicationPaused(false);
  Manager().UserReset();
  Play();
  EXPECT_THAT(EventNames(), ElementsAre("level_start:<none>", "level_finish:restart", "level_start:<none>"));
  EXPECT_THAT(AdvertPlacements(), ElementsAre("restart_level"));
}

TEST_F(FlowScenario, ASecondFinishReportIsRefusedWithItsWarning) {
  LoadGame();
  Manager().TrackLevelFinished("lose");
  Manager().TrackLevelFinished("lose");
  // The refused report does not reach analytics, so one level start is never matched by two
  // finishes.
  EXPECT_EQ(Events("level_finish").size(), 1u);
  EXPECT_TRUE(Log::Contains("[WARN] Attempt to send second finih event", logMark));
}

// What a win does to the record and where "next" goes; the campaign has a hard level keyed 5.
TEST_F(FlowScenario, AWinOpensTheFurthestLevelAndTheHardLevelOnlyAtTheFrontier) {
  // The current level becomes the larger of the furthest level and the won one plus one: winning 7
  // with 12 open gives 12, winning 12 with 12 open gives 13. The hard level follows a win on its
  // key 5 only if the furthest level is then 6, so {5, 6} still offers it and {5, 9} does not.
  struct Case {
    int won, lastOpenBefore, currentAfter, lastOpenAfter;
    bool hardNext;
  } cases[] = {
      {7, 12, 12, 12, false}, {12, 12, 13, 13, false}, {5, 5, 6, 6, true}, {5, 6, 6, 6, true}, {5, 9, 9, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("won " + std::to_string(c.won) + " with " + std::to_string(c.lastOpenBefore) + " open");
    Prefs::SetInt("level", c.won);
    // Stored progress from the previous case would take precedence over the preference set above,
    // so the file is removed before each load.
    std::filesystem::remove(ProgressLoader<Progression>(Progression{}).Path());
    LoadGame();
    ASSERT_EQ(Manager().level, c.won);
    // Set in memory between load and win, so the win sees a furthest level that differs from the
    // level being played.
    Manager().Progress().Data().lastOpenLevel = c.lastOpenBefore;
    Manager().Win(Manager().road->maxLevel);
    EXPECT_EQ(Manager().Progress().Data().currentLevel, c.currentAfter);
    EXPECT_EQ(Manager().Progress().Data().lastOpenLevel, c.lastOpenAfter);
    Manager().TryStartNextLevel();
    Play();
    EXPECT_EQ(Manager().levelData.IsHardLevel, c.hardNext);
    // Still locked: the player skips it from its dialog.
    if (auto* dialog = app->engine().FindObjectOfType<HardLevelDialog>()) dialog->Skip();
    // Skipping leads to an ordinary level that again waits under the menu. It is started here, so
    // the next case does not begin inside a hard level.
    Play();
    EXPECT_FALSE(GameContext::IsHardLevel());
  }
}

// Past the hand-made list the generator builds the level, and the run goes at full speed.
TEST_F(FlowScenario, LevelsPastTheHandMadeOnesAreGeneratedAndFast) {
  // Raw 21 is the last entry of the campaign list, which counts the tutorial as 0; raw 22 is the
  // first one beyond it.
  const std::pair<int, bool> cases[] = {{21, false}, {22, true}};
  for (auto [raw, generated] : cases) {
    SCOPED_TRACE(raw);
    Prefs::SetInt("level", raw);
    std::filesystem::remove(ProgressLoader<Progression>(Progression{}).Path());
    LoadGame();
    // Compares two booleans: for 21 the name must be level_21, for 22 it must be something else.
    EXPECT_EQ(Manager().levelData.LevelName == "level_21", !generated);
    EXPECT_EQ(Manager().player->isFast, generated);
  }
}

// The whole loop on a generated level, hands off: the run reaches the finish, the finish reports
// the win, the win screen's next plays the next level.
TEST_F(FlowScenario, ALevelIsPlayedThroughItsFinishToTheNextLevel) {
  // The first generated level: past the hand-made ones, the shortest road.
  auto catalogue = AssetDatabase::Load<LevelDescription>("levels/campaign.json");
  ASSERT_NE(catalogue, nullptr);
  // Raw levels count from 0, so the number of entries is itself the first index past the list.
  const int first = catalogue->levelsCount();
  Prefs::SetInt("level", first);
  LoadGame();
  ASSERT_EQ(Manager().level, first);
  LevelManager* playing = &Manager();
  // Waits for at most 5400 frames, so a run that never reaches the finish fails the next check
  // instead of hanging. The pointer stays usable in the loop, because a win opens its panel in the
  // same level.
  for (int frame = 0; frame < 60 * 90 && !playing->winPanel->gameObject().activeSelf(); ++frame) Frames(1);
  ASSERT_TRUE(playing->winPanel->gameObject().activeSelf()) << "the finish reports the win";
  auto finishes = Events("level_finish");
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(TextParam(finishes[0], "result"), "win");
  // Nobody steers, so the exact size is left open and only a lower bound is checked.
  EXPECT_GE(IntParam(finishes[0], "cube_size"), 2);
  EXPECT_EQ(playing->Progress().Data().currentLevel, first + 1);

  playing->TryStartNextLevel();
  Play();
  EXPECT_EQ(Manager().level, first + 1);
  EXPECT_EQ(Events("level_start").size(), 2u);
}

// The desktop back key pauses a run under the main menu; off the run it opens nothing.
TEST_F(FlowScenario, EscapeDuringARunPausesItUnderTheMainMenu) {
  Prefs::SetInt("level", 1);  // past the tutorial's hints, which pause the run themselves
  LoadGame();
  // Press and release each get a frame of their own, so one call is a full key stroke and the next
  // call counts as a new press.
  auto escape = [this] {
    Input::BeginFrame();
    Input::KeyPress("escape");
    Frames(1);
    Input::KeyRelease("escape");
    Input::BeginFrame();
    Frames(1);
  };
  // The argument true includes inactive objects; the menu is hidden during a run and would not be
  // found otherwise.
  auto* menu = app->engine().FindObjectOfType<MainMenu>(true);
  ASSERT_NE(menu, nullptr);
  Frames(30);
  EXPECT_FALSE(menu->gameObject().activeSelf());
  escape();
  EXPECT_TRUE(menu->gameObject().activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // Compared for exact equality later, as at time scale 0 the player must not move at all.
  const float pausedAt = Manager().player->transform().position().z;
  Frames(30);
  EXPECT_EQ(Manager().player->transform().position().z, pausedAt) << "the run stands still under the menu";
  escape();
  EXPECT_TRUE(menu->gameObject().activeSelf()) << "the menu is answered with play";
  menu->Play();
  Frames(10);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_GT(Manager().player->transform().position().z, pausedAt);

  // The player is stopped before the loss, so the key meets a run that is over and has nothing to
  // pause.
  Manager().player->SetEnabled(false);
  Manager().Loose();
  Frames(2);
  escape();
  EXPECT_FALSE(menu->gameObject().activeSelf()) << "no menu over the lose screen";
  EXPECT_EQ(Events("level_start").size(), 1u) << "a pause is not a new start";

  Manager().ExitLooseScreen();
  Play();
  // Leaving the lose screen loads the level anew with its own menu, so the earlier pointer is
  // replaced before it is used again.
  menu = app->engine().FindObjectOfType<MainMenu>(true);
  Manager().Win(Manager().road->maxLevel);
  Frames(2);
  escape();
  EXPECT_FALSE(menu->gameObject().activeSelf()) << "no menu over the win screen";
}

// A runner placed in a level gets the scene's player: its gate opens and it runs down the road.
TEST_F(FlowScenario, ARunnerAuthoredInALevelRunsAheadInTheGameScene) {
  auto campaign = AssetDatabase::Load<LevelDescription>("levels/campaign.json");
  ASSERT_NE(campaign, nullptr);
  // The runner hangs as a child at z 14 under the regular first level, so the road and the rest of
  // that level stay as they are.
  auto loaded = HierarchyLoader::Load(nlohmann::json::parse(R"({"objects": [
      {"id": 1, "template": "levels/level_01.json",
       "children": [{"id": 2, "template": "templates/level/runner.json", "position": [0, 0, 14]}]}]})"),
                                      "runner_level.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  auto level = std::make_shared<Template>();
  // The in-memory template takes over the loaded objects, so loaded.objects must not be used after
  // this.
  level->objects = std::move(loaded.objects);
  campaign->startLevels[1] = AssetRef<Template>(level);
  Prefs::SetInt("level", 1);

  LoadGame();
  auto* runner = app->engine().FindObjectOfType<SimpleMove>();
  ASSERT_NE(runner, nullptr);
  // The authored runner has no player of its own in the file above; the link to the scene's player
  // is made while the level loads.
  EXPECT_EQ(runner->player.Get(), Manager().player.Get());
  const float z = runner->transform().position().z;
  Frames(180);
  ASSERT_TRUE(runner->path) << "its gate opened and it took the road";
  EXPECT_GT(runner->transform().position().z, z + 5.0f);
}

}  // namespace
}  // namespace tr
