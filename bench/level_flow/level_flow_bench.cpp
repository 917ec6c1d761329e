#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game_app.h"
#include "level_flow/level_manager.h"
#include "platform/core/log.h"

namespace tr {
namespace {

std::unique_ptr<GameApp> GameOnLevelOne(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  AppOptions options;
  options.assets = TWINROAD_ASSET_DIR;
  options.dataDir = std::filesystem::temp_directory_path() / "level_flow_bench_data";
  std::filesystem::remove_all(options.dataDir);
  auto app = std::make_unique<GameApp>(options);
  std::string error;
  if (!app->Boot(&error) || !app->LoadScene("game", &error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  app->RunFrames(3);
  if (!LevelManager::instance || !LevelManager::instance->road) {
    state.SkipWithError("the game scene did not start a level");
    return nullptr;
  }
  return app;
}

// A restart as the player sees it: from the reload request to the first frame of the new
// level, the whole game scene and level_01's road rebuilt.
void BM_GameSceneReload(benchmark::State& state) {
  auto app = GameOnLevelOne(state);
  if (!app) return;
  for (auto _ : state) {
    LevelManager::instance->Reset();
    app->RunFrames(2);  // the frame that loads, then the new level's first frame
  }
  if (!LevelManager::instance || !LevelManager::instance->road) state.SkipWithError("the reload lost the level");
}
BENCHMARK(BM_GameSceneReload)->Unit(benchmark::kMillisecond)->Iterations(200);

// The floor: two frames of the same level with no reload.
void BM_GameSceneTwoFrames(benchmark::State& state) {
  auto app = GameOnLevelOne(state);
  if (!app) return;
  for (auto _ : state) app->RunFrames(2);
}
BENCHMARK(BM_GameSceneTwoFrames)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace tr
