#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game_app.h"
#include "level_flow/level_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/grid_layout_group.h"
#include "ui/levels_menu.h"

namespace tr {
namespace {

// The game scene of a player who has opened `opened` levels (no results yet).
std::unique_ptr<GameApp> GameWithOpenedLevels(benchmark::State& state, int opened) {
  Log::SetConsoleEnabled(false);
  AppOptions options;
  options.assets = TWINROAD_ASSET_DIR;
  options.dataDir = std::filesystem::temp_directory_path() / "menus_bench_data";
  std::filesystem::remove_all(options.dataDir);
  auto app = std::make_unique<GameApp>(options);
  std::string error;
  if (!app->Boot(&error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  Prefs::SetInt("level", opened);  // a fresh progress record starts from it
  if (!app->LoadScene("game", &error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  app->RunFrames(3);
  return app;
}

LevelsMenu* Menu(benchmark::State& state) {
  LevelsMenu* menu = Engine::Current().FindObjectOfType<LevelsMenu>(true);
  if (!menu) state.SkipWithError("the game scene has no levels menu");
  return menu;
}

// The first opening of the levels menu: the grid of every opened level is made then.
void BM_LevelsMenuFirstOpen(benchmark::State& state) {
  auto app = GameWithOpenedLevels(state, static_cast<int>(state.range(0)));
  if (!app) return;
  LevelsMenu* menu = Menu(state);
  if (!menu) return;
  for (auto _ : state) {
    menu->isInitialized = false;
    menu->OpenMenu();
    state.PauseTiming();
    for (Transform* cell : menu->grid->transform().children()) Destroy(&cell->gameObject());
    menu->Close();
    app->RunFrames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelsMenuFirstOpen)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(20);

// A frame of the game while the levels menu is open over it (the game stands still).
void BM_FrameWithLevelsMenuOpen(benchmark::State& state) {
  auto app = GameWithOpenedLevels(state, static_cast<int>(state.range(0)));
  if (!app) return;
  LevelsMenu* menu = Menu(state);
  if (!menu) return;
  if (state.range(0) > 0) menu->OpenMenu();
  app->RunFrames(2);
  for (auto _ : state) app->RunFrames(1);
}
// 0: the menu closed, the floor.
BENCHMARK(BM_FrameWithLevelsMenuOpen)->Arg(0)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace tr
