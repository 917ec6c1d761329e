#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/game_app.h"
#include "level_content/level.h"
#include "level_content/level_generator.h"
#include "platform/core/asset_database.h"
#include "platform/core/template.h"

namespace tr {
namespace {

// Generating and building level N as the level manager does: the chunks drawn and placed, the
// cubes spawned, every road mesh swept and, in the next fixed step, every collider built,
// then everything destroyed again.
void BM_GenerateAndBuildLevel(benchmark::State& state) {
  AppOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / "twinroad_generator_bench";
  GameApp app(options);
  std::string error;
  if (!app.Boot(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine& engine = app.engine();
  auto generatorTemplate = AssetDatabase::LoadTemplate("templates/level/level_generator.json", &error);
  if (!generatorTemplate) {
    state.SkipWithError(error.c_str());
    return;
  }
  LevelGenerator* generator = engine.Instantiate(*generatorTemplate->root())->GetComponent<LevelGenerator>();
  const int raw = static_cast<int>(state.range(0));
  const int target = std::min((raw + 1) / 4 + 11, 30);
  std::size_t paths = 0;
  for (auto _ : state) {
    Level* level = generator->GenerateLevel(raw, target);
    engine.Frame(0.02f);  // starts: the road meshes are swept
    engine.Frame(0.02f);  // a fixed step: the physics world builds their colliders
    paths = level->path.size();
    state.PauseTiming();
    for (Transform* root : std::vector<Transform*>(engine.roots()))
      if (&root->gameObject() != &generator->gameObject()) Destroy(&root->gameObject());
    for (Transform* chunk : generator->transform().children()) Destroy(&chunk->gameObject());
    engine.Frame(1.0f / 60);
    state.ResumeTiming();
  }
  state.counters["paths"] = static_cast<double>(paths);
}
BENCHMARK(BM_GenerateAndBuildLevel)->Arg(20)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tr

BENCHMARK_MAIN();
