#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "app/game_app.h"
#include "level_content/register_level_content_types.h"
#include "level_flow/level_manager.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/template.h"
#include "platform/input/input.h"
#include "platform/paths/register_path_types.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "run/player.h"
#include "run/register_run_types.h"
#include "ui/main_menu.h"

namespace tr {
namespace {

// Frames before counting: starts, first contacts, pools and buffers reaching their size.
constexpr int kWarmUpFrames = 120;

// The shipped assets, a scratch data folder and no console: the log would be timed too.
std::unique_ptr<GameApp> BootQuiet(benchmark::State& state, const char* folder,
                                   AppOptions::Display display = AppOptions::Display::None) {
  Log::SetConsoleEnabled(false);
  RegisterPathTypes();
  RegisterLevelContentTypes();
  RegisterRunTypes();
  AppOptions options;
  options.assets = TWINROAD_ASSET_DIR;
  options.dataDir = std::filesystem::temp_directory_path() / folder;
  options.display = display;
  std::filesystem::remove_all(options.dataDir);
  auto app = std::make_unique<GameApp>(options);
  std::string error;
  if (!app->Boot(&error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  return app;
}

// Allocations of the timed frames, reported per frame: C++ ones (operator new, every thread)
// and C ones (malloc and its kin, on this thread: Bullet, SDL, the GL driver's calls). A steady
// frame makes neither.
class AllocationTally {
 public:
  void Begin() {
    SetAllocationTrace(true);
    CountCAllocationsOnThisThread(true);
    start_ = AllocationCount();
    cStart_ = CAllocationCount();
  }
  void End() {
    counted_ += AllocationCount() - start_;
    cCounted_ += CAllocationCount() - cStart_;
    CountCAllocationsOnThisThread(false);
    SetAllocationTrace(false);
  }
  void Report(benchmark::State& state) const {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(counted_), benchmark::Counter::kAvgIterations);
    state.counters["c_allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(cCounted_), benchmark::Counter::kAvgIterations);
  }
  // Fails the benchmark's report when a steady frame allocated (C allocations too, unless
  // they are left to the driver).
  void Require(benchmark::State& state, const char* what, bool countC = true) const {
    if (counted_ == 0 && (!countC || cCounted_ == 0)) return;
    std::string message = std::to_string(counted_) + " C++ and " + std::to_string(cCounted_) + " C heap allocations in " + what;
    state.SkipWithError(message.c_str());
  }

 private:
  std::uint64_t start_ = 0, cStart_ = 0;
  std::uint64_t counted_ = 0, cCounted_ = 0;
};

struct SandboxRun {
  std::unique_ptr<GameApp> app;
  Player* player = nullptr;

  bool Start(std::string* error) {
    if (!app->LoadScene("sandbox", error)) return false;
    app->RunFrames(1);
    player = app->engine().FindObjectOfType<Player>();
    return player != nullptr;
  }
  bool running() const { return player && player->enabled(); }
  // Splits and merges along the test road, as a player would.
  void Steer() const {
    float z = player->transform().position().z;
    bool split = z < 22 || (z >= 41 && z < 50) || (z >= 140 && z < 152);
    Input::PointerMove({split ? 530.0f : 10.0f, 300.0f});
  }
};

// One 1/60 s frame of the sandbox road run headless with every system; the run is reloaded
// outside the timing when it ends.
void BM_SandboxRunFrame(benchmark::State& state) {
  SandboxRun run{BootQuiet(state, "frame_bench_sandbox")};
  std::string error;
  if (!run.app || !run.Start(&error)) {
    state.SkipWithError(error.empty() ? "no player in the sandbox" : error.c_str());
    return;
  }
  AllocationTally tally;
  for (auto _ : state) {
    if (!run.running()) {
      state.PauseTiming();
      if (!run.Start(&error)) {
        state.SkipWithError(error.empty() ? "the sandbox did not start again" : error.c_str());
        break;
      }
      state.ResumeTiming();
    }
    run.Steer();
    tally.Begin();
    run.app->RunFrames(1);
    tally.End();
  }
  tally.Report(state);
}
BENCHMARK(BM_SandboxRunFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// The game scene (level manager, interface, adverts, the finish) playing level 1 headless;
// a fresh level is started outside the timing when one ends.
void BM_GameSceneRunFrame(benchmark::State& state) {
  auto app = BootQuiet(state, "frame_bench_game");
  if (!app) return;
  std::string error;
  auto play = [&] {
    if (!app->LoadScene("game", &error)) return false;
    app->RunFrames(1);  // the menu opens when it starts
    if (MainMenu* menu = app->engine().FindObjectOfType<MainMenu>()) menu->Play();
    app->RunFrames(3);
    return LevelManager::instance != nullptr;
  };
  if (!play()) {
    state.SkipWithError(error.empty() ? "the game scene did not start a level" : error.c_str());
    return;
  }
  Player* player = app->engine().FindObjectOfType<Player>();
  int frames = 0;
  AllocationTally tally;
  for (auto _ : state) {
    if (!player || !player->enabled() || ++frames > 1800) {
      state.PauseTiming();
      play();
      player = app->engine().FindObjectOfType<Player>();
      frames = 0;
      state.ResumeTiming();
    }
    Input::PointerMove({270.0f, 300.0f});
    tally.Begin();
    app->RunFrames(1);
    tally.End();
  }
  tally.Report(state);
}
BENCHMARK(BM_GameSceneRunFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// `range(0)` road cubes resting on a ground with a camera and a light: once asleep a cube
// should cost next to nothing, so the frame stays flat in the number of cubes.
void BM_RestingCubesFrame(benchmark::State& state) {
  auto app = BootQuiet(state, "frame_bench_cubes");
  if (!app) return;
  std::string error;
  auto cube = AssetDatabase::LoadTemplate("templates/run/road_cube.json", &error);
  if (!cube) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine& engine = app->engine();
  GameObject* ground = engine.CreateGameObject("Ground");
  ground->AddComponent<BoxCollider>()->size = {400.0f, 1.0f, 400.0f};
  ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
  GameObject* eye = engine.CreateGameObject("Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  eye->transform().SetPosition({0.0f, 8.0f, -12.0f});
  engine.CreateGameObject("Light")->AddComponent<Light>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    glm::vec3 at{static_cast<float>(i % 40) * 2.0f - 40.0f, 0.0f, static_cast<float>(i / 40) * 2.0f};
    engine.Instantiate(*cube->root(), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  app->RunFrames(kWarmUpFrames);
  AllocationTally tally;
  for (auto _ : state) {
    tally.Begin();
    app->RunFrames(1);
    tally.End();
  }
  tally.Report(state);
  state.counters["cubes"] = count;
}
BENCHMARK(BM_RestingCubesFrame)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Counts the allocations of steady frames of the sandbox run straight along the road (no split,
// no merge: nothing is spawned) after its warm-up, and fails the report on any (C allocations
// only when `countC`).
void SteadyFrameAllocations(benchmark::State& state, const char* folder, AppOptions::Display display,
                            const char* what, bool countC) {
  SandboxRun run{BootQuiet(state, folder, display)};
  std::string error;
  if (!run.app || !run.Start(&error)) {
    state.SkipWithError(error.empty() ? "no player in the sandbox" : error.c_str());
    return;
  }
  Input::PointerMove({270.0f, 300.0f});
  run.app->RunFrames(kWarmUpFrames);
  AllocationTally tally;
  for (auto _ : state) {
    if (!run.running()) {
      state.SkipWithError("the run ended before the timed frames did");
      break;
    }
    tally.Begin();
    run.app->RunFrames(1);
    tally.End();
  }
  tally.Report(state);
  tally.Require(state, what, countC);
}

// Steady frames of a run must not allocate.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  SteadyFrameAllocations(state, "frame_bench_steady", AppOptions::Display::None, "steady frames", true);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(120);

// The same in a window (GL renderer, sound device, window events): needs a display (Xvfb).
// The C allocations here are the GL driver's and X's own, made inside draw calls and the buffer
// swap (Mesa's software driver under Xvfb; TWINROAD_ALLOC_TRACE shows each): reported, and
// left out of the verdict.
void BM_WindowedSteadyFrameAllocations(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  SteadyFrameAllocations(state, "frame_bench_windowed", AppOptions::Display::Window, "steady windowed frames", false);
}
BENCHMARK(BM_WindowedSteadyFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(120);

}  // namespace
}  // namespace tr
