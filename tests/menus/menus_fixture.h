#pragma once
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "app/platform_systems.h"
#include "level_flow/game_context.h"
#include "level_flow/level_manager.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/storage/file_system.h"
#include "platform/storage/key_value_store.h"
#include "ui/menu_adverts.h"
#include "ui/window_controller.h"

namespace tr::test {

// Adverts on the test's command: readiness, and requests kept so the test decides how they end.
class ScriptedAdverts : public MenuAdverts {
 public:
  struct Request {
    std::string place;
    std::function<void()> callback;  // the close callback, or the reward
  };

  bool rewardedReady = false;
  std::vector<Request> interstitials;
  std::vector<Request> rewarded;
  int debuggerShown = 0;

  void TryShowInterstitial(const std::string& place, std::function<void()> onClose) override {
    interstitials.push_back({place, std::move(onClose)});
  }
  void ShowRewarded(std::function<void()> rewarding, const std::string& place) override {
    if (rewardedReady) rewarded.push_back({place, std::move(rewarding)});
  }
  bool IsRewardingReady() override { return rewardedReady; }
  void ShowMediationDebugger() override { ++debuggerShown; }
};

// The game's types and systems in a fresh data folder, with the scene's window controller and
// level manager (without a road, as on a test scene) and the process-wide game context.
class MenusFixture : public ::testing::Test {
 protected:
  MenusFixture() {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("twinroad-menus-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    FileSystem::SetDataFolder(folder);
    Prefs::Reopen();
    RegisterGameTypes();
    AssetDatabase::SetRoot(TWINROAD_ASSET_DIR);
    InstallPlatformSystems(engine);
    Input::Reset();
    engine.scenes().SetBuildScenes({"scenes/none.json", "scenes/none.json"});
    MenuAdverts::Override(&adverts);
    controller = engine.CreateGameObject("Windows")->AddComponent<WindowController>();
    manager = engine.CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    context = engine.CreateGameObject("GameContext")->AddComponent<GameContext>();
  }
  ~MenusFixture() override {
    MenuAdverts::Override(nullptr);
    engine.DestroySceneObjects();
    Destroy(&context->gameObject());
    engine.ProcessDestroys();
    Input::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    Prefs::Reopen();
  }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      engine.Frame(dt);
    }
  }
  bool LogHas(std::size_t mark, const std::string& text) const {
    for (const LogLine& line : Log::Since(mark))
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }
  // A reload of the game scene was asked for this frame.
  bool ReloadRequested() { return engine.scenes().HasPending(); }

  std::filesystem::path folder;
  Engine engine;
  ScriptedAdverts adverts;
  WindowController* controller = nullptr;
  LevelManager* manager = nullptr;
  GameContext* context = nullptr;
};

}  // namespace tr::test
