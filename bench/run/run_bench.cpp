#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game_app.h"
#include "level_flow/finish.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/template.h"
#include "level_content/register_level_content_types.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/paths/register_path_types.h"
#include "run/player.h"
#include "run/register_run_types.h"

namespace tr {
namespace {

// The shipped assets, a scratch data folder and no console: the log would be timed too.
AppOptions QuietHeadless() {
  Log::SetConsoleEnabled(false);
  AppOptions options;
  options.assets = TWINROAD_ASSET_DIR;
  options.dataDir = std::filesystem::temp_directory_path() / "run_bench_data";
  return options;
}

// One frame of the sandbox road run headless: every component, physics, animators, tweens,
// particles and trails, steered by a swipe that splits and merges along the road.
void BM_SandboxRunFrame(benchmark::State& state) {
  RegisterPathTypes();
  RegisterLevelContentTypes();
  RegisterRunTypes();
  GameApp app(QuietHeadless());
  std::string error;
  if (!app.Boot(&error) || !app.LoadScene("sandbox", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Player* player = app.engine().FindObjectOfType<Player>();
  for (auto _ : state) {
    if (!player || !player->enabled()) {
      state.PauseTiming();
      app.LoadScene("sandbox", &error);
      app.RunFrames(1);
      player = app.engine().FindObjectOfType<Player>();
      state.ResumeTiming();
    }
    float z = player->transform().position().z;
    bool split = z < 22 || (z >= 41 && z < 50) || (z >= 140 && z < 152);
    Input::PointerMove({split ? 530.0f : 10.0f, 300.0f});
    app.RunFrames(1);
  }
}
BENCHMARK(BM_SandboxRunFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// The finish, headless with every system: the flyer falling through the glass stack down to
// ring `range(0)`, every ring above it shattering into 16 shard bodies, then the burst. One
// iteration is one 1/60 s frame; a finished sequence is torn down and a fresh finish launched
// outside the timing. With `range(1)` 0 the finish stays idle: the floor, what a resting
// finish costs.
void BM_FinishFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const bool launched = state.range(1) != 0;
  GameApp app(QuietHeadless());
  std::string error;
  auto finishTemplate = app.Boot(&error) ? AssetDatabase::LoadTemplate("templates/finish/finish.json", &error) : nullptr;
  auto cubeTemplate = finishTemplate ? AssetDatabase::LoadTemplate("templates/run/center_cube.json", &error) : nullptr;
  if (!cubeTemplate) {
    state.SkipWithError(error.c_str());
    return;
  }
  Finish* finish = nullptr;
  int framesLeft = 0;
  auto start = [&] {
    app.engine().DestroySceneObjects();
    app.RunFrames(1);
    finish = app.engine().Instantiate(*finishTemplate->root())->GetComponent<Finish>();
    Box* cube = app.engine().Instantiate(*cubeTemplate->root())->GetComponent<Box>();
    cube->level = level;
    app.RunFrames(1);
    if (launched) finish->Launch(*cube);
    framesLeft = 6 * 60;  // launch, flight, shards settling and the win's delay
  };
  start();
  for (auto _ : state) {
    if (framesLeft-- == 0) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
    app.RunFrames(1);
  }
  state.counters["rings"] = static_cast<double>(finish->rings.size());
}
BENCHMARK(BM_FinishFrame)->ArgNames({"level", "launched"})->Args({12, 0})->Args({12, 1})->Args({30, 1})
    ->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
}  // namespace tr
