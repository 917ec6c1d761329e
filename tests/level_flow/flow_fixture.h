#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "platform/sdk/analytics_sdk.h"

namespace tr {

class LevelManager;

// The game headless on the real assets, with a data folder of its own per test. Start() can be
// called again to play a new app run on the same data folder (a restart after a kill).
class FlowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Start();
  // Boots the game as a player starts it and waits for the first level.
  void LoadGame();
  // Presses play on the main menu that holds every new level, then lets the level start.
  void Play();
  void CloseShownAdverts();
  void Frames(int count) { app->RunFrames(count); }
  LevelManager& Manager();

  std::vector<AnalyticsEvent> Events(const std::string& name) const;
  static std::optional<AnalyticsValue> Param(const AnalyticsEvent& event, const std::string& key);
  static int IntParam(const AnalyticsEvent& event, const std::string& key);
  static std::string TextParam(const AnalyticsEvent& event, const std::string& key);

  std::filesystem::path dataDir;
  std::unique_ptr<GameApp> app;
  std::size_t analyticsMark = 0;
  std::size_t logMark = 0;
};

}  // namespace tr
