#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game_app.h"
#include "level_content/register_level_content_types.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/paths/register_path_types.h"
#include "run/player.h"
#include "run/register_run_types.h"

namespace tr {
namespace {

// One frame of the sandbox road run headless: every component, physics, animators, tweens,
// particles and trails, steered by a swipe that splits and merges along the road.
void BM_SandboxRunFrame(benchmark::State& state) {
  RegisterPathTypes();
  RegisterLevelContentTypes();
  RegisterRunTypes();
  Log::SetConsoleEnabled(false);
  AppOptions options;
  options.assets = TWINROAD_ASSET_DIR;
  options.dataDir = std::filesystem::temp_directory_path() / "run_bench_data";
  GameApp app(options);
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

}  // namespace
}  // namespace tr
