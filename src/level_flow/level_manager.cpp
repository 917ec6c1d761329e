/*
 * Builds a level on scene load and turns its outcome into records, analytics events and a reload.
 * Awake creates the loaders, has InitLevelRoad choose the road, then places the player and starts
 * the run. Transitions change the context or the records first and call Reset last, because the
 * next load reads them. The LEVEL_STARTED preference pairs starts with finishes: TrackLevelStarted
 * raises it, TrackLevelFinished lowers it and drops further finishes.
 */
#include "level_flow/level_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <variant>
#include <vector>

#include "level_content/level_generator.h"
#include "level_content/simple_move.h"
#include "level_flow/continue_point.h"
#include "level_flow/game_context.h"
#include "persistence/event_data.h"
#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/key_value_store.h"
#include "run/raw_tap_input.h"
#include "services/ad_manager.h"
#include "shop/shop_adapter.h"
#include "ui/hard_level_dialog.h"
#include "ui/hiscore_presenter.h"
#include "ui/loose_panel.h"
#include "ui/win_menu.h"

namespace tr {

namespace {

// Keeps hard level numbers apart from ordinary ones in levelData: hard level 4 is numbered 1005,
// ordinary level 4 is numbered 5.
constexpr int kHardLevelShift = 1001;
constexpr float kTutorialTapSpeed = 5.125f;
constexpr float kTutorialTapSpeedFast = 6.25f;
constexpr int kMaxGeneratedSize = 30;

std::vector<const VertexPath*> RoadPaths(const Level& road) {
  std::vector<const VertexPath*> paths;
  for (const Ref<PathCreator>& creator : road.path)
    if (creator) paths.push_back(&creator->path());
  return paths;
}

// Stored events hold text or whole numbers, so a flag becomes 1 or 0, and FromStored gives it back
// as a number.
EventData::Value ToStored(const AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
  return std::get<int>(value);
}

AnalyticsValue FromStored(const EventData::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::get<int>(value);
}

void ShowInterstitial(const std::string& place) {
  if (AdManager::Instance) AdManager::Instance->TryShowInterstitial(place);
}

}  // namespace

void LevelManager::Describe(FieldVisitor& v) {
  Field(v, "player", player);
  Field(v, "levels", levels);
  Field(v, "winPanel", winPanel);
  Field(v, "loosePanel", loosePanel);
  Field(v, "hardLevelDialog", hardLevelDialog);
  Field(v, "gamePanel", gamePanel);
  Field(v, "hiScore", hiScore);
  Field(v, "generator", generator);
  Field(v, "info", info);
  Field(v, "bonusPrefab", bonusPrefab);
  Field(v, "shops", shops);
}

// The loader must exist before InitLevelRoad, which reads the current level from it, and the road
// before the player, whose paths, cube level and start depend on it. StartMove comes last, once
// the boxes and the start point are set.
void LevelManager::Awake() {
  instance = this;
  AdManager::levelDataSource = [] {
    return LevelManager::instance ? std::optional(LevelManager::instance->GetLevelData()) : std::nullopt;
  };
  settings = std::make_unique<Settings>();
  loader = std::make_unique<ProgressLoader<Progression>>(Progression::Fresh());

  // Without both a player and a catalogue the manager only relays losses (test roads).
  if (!player && !levels) return;
  if (!player) {
    Log::Error("[LevelMnnager] No player set on \"" + gameObject().name() + "\"; the level does not start");
    return;
  }
  int record = 0;
  if (!InitLevelRoad(&record)) return;
  ConnectRunners();

  startTime = Time::time();
  player->road = road->path;
  const int startLevel = road->startLevel;
  player->SetBoxes([startLevel](Box& cube) {
    cube.level = startLevel;
    cube.UpdateLevel();
  });
  player->isFast = level >= LevelsCount();

  const glm::vec3 levelStart =
      road->customStart ? road->customStart->transform().position() : player->transform().position();
  if (info)
    info->text = "Level " + std::to_string(level + 1) + "\n <size=8>[" + std::to_string(level) + "] {" +
                 road->gameObject().name() + "}</size>";

  const bool resumes = GameContext::IsContinue();
  resumed = resumes;
  glm::vec3 boxStart = levelStart;
  // A resume moves only the boxes' start and leaves the diamonds alone; a fresh start sets them to
  // zero. The continue count is written here because InitLevelRoad has just replaced levelData.
  if (resumes) {
    GameContext& context = *GameContext::instance();
    auto paths = RoadPaths(*road);
    boxStart = context.checkpoint->SetUpPlayer(*player, PathCombiner(paths));
    levelData.Continues = context.checkpoint->continueCount;
    context.checkpoint.reset();
  } else if (GameContext* context = GameContext::instance()) {
    context->Diamonds->SetCurrentValue(0);
    context->Diamonds->UpdateActualValue();
  }
  player->SetStartPoint(levelStart, boxStart);
  if (hiScore) hiScore->Init(record, road->maxLevel);

  // A resumed run is the same attempt and reports no second start. A level that is not open
  // reports none here either; TrackLevelStartedDelayed can do it later.
  if (!resumes && levelData.IsLevelOpen()) StartRoutine(TrackLevelStarted());
  player->StartMove();
}

void LevelManager::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

// A level's runners start the run when their gate opens; a level cannot name the scene's player.
void LevelManager::ConnectRunners() {
  for (SimpleMove* runner : road->gameObject().GetComponentsInChildren<SimpleMove>(true))
    if (!runner->player) runner->player = player;
}

int LevelManager::LevelsCount() const { return levels ? levels->levelsCount() : 0; }

Ref<Level> LevelManager::Build(const std::shared_ptr<Template>& layout) {
  if (!layout || layout->root() == nullptr) return nullptr;
  GameObject* copy = Instantiate(*layout->root());
  Level* built = copy->GetComponent<Level>();
  if (built == nullptr) {
    Destroy(copy);
    return nullptr;
  }
  return built;
}

// Returns false after logging when no road could be built, and Awake then stops. The record
// defaults to the road's start level; for an ordinary level a saved highscore replaces it.
bool LevelManager::InitLevelRoad(int* record) {
  if (!levels) {
    Log::Error("[LevelMnnager] No level catalogue set on \"" + gameObject().name() + "\"; the level does not start");
    return false;
  }
  std::string which;
  try {
    if (GameContext::IsHardLevel()) {
      GameContext& context = *GameContext::instance();
      which = "hard level " + std::to_string(context.HardLevelId());
      road = Build(levels->GetHardLevel(context.HardLevelId()));
      if (!road) throw std::runtime_error("no level object");
      *record = road->startLevel;
      levelData = LevelData(context.HardLevelId() + kHardLevelShift, true);
      levelData.SetName(road->gameObject().name());
      levelData.HardLevelOpen = context.IsHardLevelOpen();
      road->SetHardColor();
      if (!levelData.HardLevelOpen && hardLevelDialog) hardLevelDialog->Open();
      return true;
    }
    level = Progress().Data().currentLevel;
    levelData = LevelData(level + 1, false);
    which = "level " + std::to_string(level);
    if (level < 1) {
      road = Build(levels->GetTutorialLevel());
      const float speed = level < LevelsCount() ? kTutorialTapSpeed : kTutorialTapSpeedFast;
      player->input = std::make_shared<RawTapInput>(speed);
    } else if (level < LevelsCount() || !generator) {
      road = Build(levels->GetLevel(level));  // hand-made, or the catalogue's loop
    } else {
      // The size grows by one every four levels up to the cap: level 40 gives 41 / 4 + 11 = 21,
      // and level 75 is the first to reach 30.
      road = generator->GenerateLevel(level, std::min((level + 1) / 4 + 11, kMaxGeneratedSize));
    }
    if (!road) throw std::runtime_error("no level object");
  } catch (const std::exception& e) {
    const std::string from = levels.path().empty() ? "" : " from \"" + levels.path() + "\"";
    Log::Error("[LevelMnnager] Cannot build " + which + from + ": " + e.what());
    return false;
  }
  levelData.SetName(road->gameObject().name());
  *record = road->startLevel;
  const auto& results = Progress().Data().records;
  if (auto found = results.find(level); found != results.end()) *record = found->second.highscore;
  return true;
}

void LevelManager::Win(int boxLevel) {
  TrackLevelFinished("win", boxLevel);
  const int maxLevel = road ? road->maxLevel : boxLevel;
  const int high = std::max(boxLevel, maxLevel);
  const Progression::LevelResult result(boxLevel, high);
  if (levelData.IsHardLevel) {
    if (GameContext* context = GameContext::instance()) context->HardLevelComplete(result);
  } else {
    Progression& progress = Progress().Data();
    progress.RegiserHighscore(level, result);
    // The last open level only rises here. Winning level 3 again with level 8 open leaves it at 8
    // and makes 8 the current level; winning 8 makes both 9.
    if (progress.lastOpenLevel < level + 1) progress.lastOpenLevel = level + 1;
    progress.currentLevel = progress.lastOpenLevel;
    // Saved before the win screen opens: a win once shown is never lost.
    Progress().Save();
  }
  if (winPanel) winPanel->InitView(boxLevel, high, level + 1);
  if (GameContext* context = GameContext::instance()) context->Diamonds->Commit();
}

// No finish is reported yet, because the player may still continue; ExitLooseScreen sends "lose"
// instead.
void LevelManager::Loose() {
  Log::Info("[LevelMnnager] Level lost");
  if (gamePanel) gamePanel->SetActive(false);
  if (loosePanel) loosePanel->Open();
}

// With no rewarded ad ready the lose panel is left untouched. Otherwise its delayed reset is
// called off before the ad is requested, and Continue runs from the ad's callback.
void LevelManager::TryContinue() {
  if (!AdManager::Instance || !AdManager::Instance->IsRewardingReady()) return;
  if (loosePanel) loosePanel->CancelDelayReset();
  AdManager::Instance->ShowRewarded(AdManager::ForRequester(*this, [this] { Continue(); }), "revive");
}

// Leaves a checkpoint for the next load's Awake. The new start level follows progress, rounded
// down: start 2, max 10 and progress 0.6 give 2 + 8 * 0.6 = 6.8, so 6. The context's hard flag is
// untouched, so a hard level resumes as one.
void LevelManager::Continue() {
  if (!road || !player) return Reset();
  auto paths = RoadPaths(*road);
  PathCombiner combiner(paths);
  const float nearest = combiner.GetNearDistance(player->transform().position());
  const float progress = player->GetProgress();
  ContinuePoint point;
  point.distance = ContinuePoint::GetSafeDistance(combiner, nearest);
  point.startLevel = static_cast<int>(
      std::floor(static_cast<float>(road->startLevel) + static_cast<float>(road->maxLevel - road->startLevel) * progress));
  point.maxLevel = road->maxLevel;
  point.continueCount = levelData.Continues + 1;
  if (GameContext* context = GameContext::instance()) context->checkpoint = point;
  Reset();
}

void LevelManager::ExitLooseScreen() {
  TrackLevelFinished("lose");
  Reset();
}

// The hard level follows only the newest win: winning level 4 for the first time makes the last
// open level 5, which matches 4 + 1. With level 8 open, the same win goes on to NextLevel.
void LevelManager::TryStartNextLevel() {
  if (!levelData.IsHardLevel && levels && levels->IsHard(level) && level + 1 == Progress().Data().lastOpenLevel)
    StartHardLevel();
  else
    NextLevel();
}

void LevelManager::NextLevel() {
  TrackContinueType("next");
  ShowInterstitial("level_complete");
  Time::SetTimeScale(1.0f);
  Reset();
}

void LevelManager::StartHardLevel() {
  if (GameContext* context = GameContext::instance()) context->SetHardLevel(level);
  Reset();
}

void LevelManager::WinMenuReset() {
  if (!AdManager::Instance) return;
  AdManager::Instance->ShowRewarded(AdManager::ForRequester(*this, [this] { WinMenuRestartComplete(); }),
                                    "restart_complete_view");
}

void LevelManager::WinMenuRestartComplete() {
  TrackContinueType("restart");
  ResetCurrentLevel();
}

// Win has cleared the context's hard flag or moved the current level on, so either is put back
// here. The choice rests on levelData, which still tells what this load played.
void LevelManager::ResetCurrentLevel() {
  if (levelData.IsHardLevel) {
    if (GameContext* context = GameContext::instance()) context->SetHardLevel(context->HardLevelId());
  } else {
    Progress().Data().currentLevel = level;
    Progress().Save();
  }
  Reset();
}

// A hard level needs nothing saved: the context still marks it, so the reload plays it again.
void LevelManager::UserReset() {
  TrackLevelFinished("restart");
  if (!levelData.IsHardLevel) {
    Progress().Data().currentLevel = level;
    Progress().Save();
  }
  ShowInterstitial("restart_level");
  Reset();
}

void LevelManager::HardLevelExit() {
  if (GameContext* context = GameContext::instance()) context->ExitHardLevel();
  ShowInterstitial("level_complete");
  Reset();
}

void LevelManager::RestartFromMenu(const std::string& placement, bool needAds) {
  TrackLevelFinished("leave");
  if (needAds) ShowInterstitial(placement);
  Reset();
}

// The flag makes a TrackLevelStarted that is still waiting for its physics step end without a
// report.
void LevelManager::Reset() {
  leaving = true;
  Engine::Current().scenes().LoadScene(GAME_SCENE);
}

// The order matters: the user's count is raised before GetLevelData reads it, and
// CheckUnfinishedLevel deals with the previous run's finish before this start is sent and the flag
// goes up.
Routine LevelManager::TrackLevelStarted() {
  co_await WaitForFixedUpdate{};
  // A level left before its first physics step (a level picked from the menus that held it)
  // was never played: its start would pair with no finish.
  if (leaving) co_return;
  Prefs::SetInt(USER_LEVEL, Prefs::GetInt(USER_LEVEL, 0) + 1);
  CheckUnfinishedLevel();
  try {
    AnalyticsParams data = GetLevelData();
    data.emplace_back("cube_size", road ? road->startLevel : 0);
    for (const Ref<ShopAdapter>& shop : shops)
      if (shop) data.emplace_back(shop->Prefix(), shop->GetItemName());
    Log::Info("[LevelMnnager] Track start level " + std::to_string(levelData.LevelVisibleNumber) + " with " +
              ExtractData(data));
    AnalyticsSdk::LogEvent("level_start", data);
    AnalyticsSdk::Send();
  } catch (const std::exception& e) {
    ShowError(e);
  }
  Prefs::SetInt(LEVEL_STARTED, 1);
}

void LevelManager::ShowError(const std::exception& e) {
  if (info) info->text = std::string("[ERROR]>>>>") + e.what();
}

void LevelManager::TrackLevelStartedDelayed() { StartRoutine(TrackLevelStarted()); }

void LevelManager::TrackLevelFinished(const std::string& result) {
  TrackLevelFinished(result, player ? player->GetActualLevel() : 0);
}

// A missing flag counts as started here. The flag is lowered only after sending, so an exception
// leaves the finish open for another attempt.
void LevelManager::TrackLevelFinished(const std::string& result, int boxLevel) {
  if (Prefs::GetInt(LEVEL_STARTED, 1) == 0) {
    Log::Info("[WARN] Attempt to send second finih event");
    return;
  }
  try {
    totalTime = static_cast<int>(Time::time() - startTime);
    AnalyticsParams data = RunData(result, totalTime, boxLevel);
    Log::Info("[LevelMnnager] Track finish level " + std::to_string(levelData.LevelVisibleNumber) + " with " +
              ExtractData(data));
    AnalyticsSdk::LogEvent("level_finish", data);
    AnalyticsSdk::Send();
    Prefs::SetInt(LEVEL_STARTED, 0);
  } catch (const std::exception& e) {
    ShowError(e);
  }
}

// Reuses the total time set by the finish report, so time spent on the result screen is not
// counted.
void LevelManager::TrackContinueType(const std::string& result) {
  try {
    AnalyticsParams data = RunData(result, totalTime, player->GetActualLevel());
    AnalyticsSdk::LogEvent("result_window", data);
    AnalyticsSdk::Send();
    Log::Info("[LevelMnnager] Track contimue type: " + ExtractData(data));
  } catch (const std::exception& e) {
    ShowError(e);
  }
}

void LevelManager::OnApplicationPause(bool paused) {
  if (paused) StorePendingFinish();
}

// Runs at each pause, since the app may not come back. If it does and the finish is reported
// normally, the lowered flag makes CheckUnfinishedLevel pass over this record.
void LevelManager::StorePendingFinish() {
  if (!player) return;
  AnalyticsParams data = RunData("game_closed", static_cast<int>(Time::time() - startTime), player->GetActualLevel());
  ProgressLoader<EventData> pending{EventData{}};
  // Drops what an earlier pause stored, so that no old keys mix with this run's.
  pending.Data() = EventData{};
  for (const auto& [key, value] : data) pending.Data().Set(key, ToStored(value));
  pending.Save();
}

// Sends the stored finish only if the flag is still up and the record is full; the flag is lowered
// in either case.
void LevelManager::CheckUnfinishedLevel() {
  if (Prefs::GetInt(LEVEL_STARTED, 0) > 0) {
    ProgressLoader<EventData> pending{EventData{}};
    if (pending.Data().IsFull()) {
      AnalyticsParams data;
      for (const auto& [key, value] : pending.Data().parameters) data.emplace_back(key, FromStored(value));
      AnalyticsSdk::LogEvent("level_finish", data);
      AnalyticsSdk::Send();
      Log::Info("Finish previous " + ExtractData(data));
    }
  }
  Prefs::SetInt(LEVEL_STARTED, 0);
}

// Needs a player. Progress goes out as a whole percentage, rounded down: 0.567 becomes 56.
AnalyticsParams LevelManager::RunData(const std::string& result, int time, int cubeSize) const {
  AnalyticsParams data = GetLevelData();
  data.emplace_back("result", result);
  data.emplace_back("time", time);
  data.emplace_back("progress", static_cast<int>(player->GetProgress() * 100.0f));
  data.emplace_back("continue", levelData.Continues);
  data.emplace_back("cube_size", cubeSize);
  return data;
}

// The minimum of 1 keeps the loop division valid with an empty catalogue. With 40 levels, shown
// number 85 gives 84 / 40 + 1 = 3 and "normal", while number 40 gives 1 and "easy".
AnalyticsParams LevelManager::GetLevelData() const {
  const int count = std::max(LevelsCount(), 1);
  const int shown = levelData.LevelVisibleNumber;
  AnalyticsParams data;
  data.emplace_back("level_number", shown);
  data.emplace_back("level_name", levelData.LevelName);
  data.emplace_back("level_count", Prefs::GetInt(USER_LEVEL, 1));
  data.emplace_back("level_diff", std::string(shown - 1 < LevelsCount() ? "easy" : "normal"));
  data.emplace_back("level_loop", (shown - 1) / count + 1);
  data.emplace_back("level_random", 0);
  data.emplace_back("level_type", levelData.Difficulty());
  return data;
}

std::string LevelManager::ExtractData(const AnalyticsParams& data) { return AnalyticsSdk::Render(data); }

// Two to the power of the level: 3 gives 8. The mask keeps the shift within 0 to 31, so 33 wraps
// to 1 and gives 2.
int LevelManager::LevelToScore(int level) { return static_cast<int>(1u << (static_cast<unsigned>(level) & 31u)); }

void LevelManager::RegisterHiscore(int newScore) {
  if (hiScore) hiScore->UpdateHighscore(newScore);
}

}  // namespace tr
