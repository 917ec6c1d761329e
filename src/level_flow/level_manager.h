#pragma once
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "level_content/level.h"
#include "level_content/level_data.h"
#include "level_content/level_description.h"
#include "persistence/progress_loader.h"
#include "persistence/progression.h"
#include "persistence/settings.h"
#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/template.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/ui/text.h"
#include "run/player.h"

namespace tr {

class WinMenu;
class LoosePanel;
class HardLevelDialog;
class HiscorePresenter;
class LevelGenerator;
class ShopAdapter;

// Drives one load of the game scene: chooses and builds the level, starts the run, and is the
// one place through which winning, losing, continuing, restarting and hard levels pass. Every
// transition reloads the game scene; what the next load needs travels in the game context,
// the records and the preferences.
class LevelManager : public Component {
  TR_COMPONENT(LevelManager)

 public:
  static constexpr const char* USER_LEVEL = "user_level";
  static constexpr const char* LEVEL_STARTED = "level_started_flag";
  static constexpr int GAME_SCENE = 1;

  static inline Ref<LevelManager> instance;

  Ref<Player> player;
  AssetRef<LevelDescription> levels;
  Ref<WinMenu> winPanel;
  Ref<LoosePanel> loosePanel;
  Ref<HardLevelDialog> hardLevelDialog;
  Ref<GameObject> gamePanel;
  Ref<HiscorePresenter> hiScore;
  Ref<LevelGenerator> generator;
  Ref<Text> info;
  AssetRef<Template> bonusPrefab;
  // The skin shops whose items in use go with "level_start".
  std::vector<Ref<ShopAdapter>> shops;
  std::unique_ptr<Settings> settings;

  int level = 0;
  Ref<Level> road;
  float startTime = 0.0f;
  int totalTime = 0;
  LevelData levelData{0, false};
  // This load went on from a checkpoint: the player comes back from the lose screen, not to
  // the menu. The checkpoint itself is used up when the level is built.
  bool resumed = false;
  // The scene's reload has been asked for: this level is being left and reports no start.
  bool leaving = false;

  ProgressLoader<Progression>& Progress() { return *loader; }
  const Ref<HiscorePresenter>& HiScore() const { return hiScore; }

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void Win(int boxLevel);
  void Loose();
  void TryContinue();
  void Continue();
  void ExitLooseScreen();
  void TryStartNextLevel();
  void NextLevel();
  void StartHardLevel();
  void WinMenuReset();
  void WinMenuRestartComplete();
  void ResetCurrentLevel();
  void UserReset();
  void HardLevelExit();
  void RestartFromMenu(const std::string& placement, bool needAds);
  void Reset();

  Routine TrackLevelStarted();
  void TrackLevelStartedDelayed();
  void TrackLevelFinished(const std::string& result, int boxLevel);
  void TrackLevelFinished(const std::string& result);
  void TrackContinueType(const std::string& result);
  void CheckUnfinishedLevel();

  AnalyticsParams GetLevelData() const;
  static std::string ExtractData(const AnalyticsParams& data);
  static int LevelToScore(int level);
  void RegisterHiscore(int newScore);

 private:
  bool InitLevelRoad(int* record);
  Ref<Level> Build(const std::shared_ptr<Template>& layout);
  void ConnectRunners();
  void StorePendingFinish();
  // The level parameters followed by what a finish-like event reports about the run.
  AnalyticsParams RunData(const std::string& result, int time, int cubeSize) const;
  void ShowError(const std::exception& e);
  int LevelsCount() const;

  std::unique_ptr<ProgressLoader<Progression>> loader;
};

}  // namespace tr
