#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "level_content/level.h"
#include "level_content/register_level_content_types.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/hierarchy_loader.h"
#include "platform/core/template.h"
#include "platform/core/type_registry.h"
#include "platform/paths/register_path_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/register_render_types.h"

namespace tr {
namespace {

void RegisterAll() {
  RegisterCoreTypes();
  RegisterRenderTypes();
  RegisterPhysicsTypes();
  RegisterPathTypes();
  RegisterLevelContentTypes();
  AssetDatabase::SetRoot(TWINROAD_ASSET_DIR);
}

// A level template of `pieces` road paths of about 40 m each, every one with its pattern
// builder and two objects placed in road coordinates: a generated level's size.
std::shared_ptr<Template> MakeLevel(int pieces) {
  using nlohmann::json;
  json children = json::array();
  json paths = json::array();
  float z = 0;
  for (int i = 0; i < pieces; ++i) {
    float side = (i % 2 == 0) ? 6.0f : -6.0f;
    int id = 100 + i;
    paths.push_back(id);
    children.push_back({{"id", id}, {"name", "Road_" + std::to_string(i)},
                        {"components", json::array({
                            {{"type", "PathCreator"}, {"anchors", {{0, 0, z}, {side * 0.5f, 0, z + 12}, {side, 0, z + 26}, {0, 0, z + 40}}}},
                            {{"type", "PatternMeshCreator"}, {"profile", "road_profiles/kerb_road.json"},
                             {"roadMaterial", "materials/road.json"}, {"undersideMaterial", "materials/road.json"}}})}});
    for (int k = 0; k < 2; ++k)
      children.push_back({{"id", 1000 + 2 * i + k}, {"name", "Changer"},
                          {"components", json::array({{{"type", "RoadPlacement"}, {"distance", z + 10 + 20 * k}, {"side", k ? 1.5 : -1.5}},
                                                      {{"type", "LevelChanger"}, {"degreeDelta", 1}}})}});
    z += 40;
  }
  json level = {{"objects", json::array({{{"id", 1}, {"name", "Level"},
                                          {"components", json::array({{{"type", "Level"}, {"path", paths}}})},
                                          {"children", children}}})}};
  HierarchyLoader::Result loaded = HierarchyLoader::Load(level, "bench_level.json");
  if (!loaded.ok()) throw std::runtime_error(loaded.error);
  auto layout = std::make_shared<Template>();
  layout->objects = std::move(loaded.objects);
  return layout;
}

// Instantiate, start (roads are swept and their colliders set), destroy: one level (re)load.
void BM_LevelReload(benchmark::State& state) {
  RegisterAll();
  Engine engine;
  InstallPhysics(engine);  // the road colliders' shapes are built too
  std::shared_ptr<Template> layout = MakeLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    GameObject* level = engine.Instantiate(*layout->root());
    engine.Frame(0.02f);  // one fixed step: the physics world takes the new colliders
    benchmark::DoNotOptimize(level->GetComponent<Level>()->path.size());
    Destroy(level);
    engine.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_LevelReload)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

// The shipped hand-made level, from its file each time.
void BM_ShippedLevelLoad(benchmark::State& state) {
  RegisterAll();
  Engine engine;
  InstallPhysics(engine);
  for (auto _ : state) {
    HierarchyLoader::Result loaded = HierarchyLoader::LoadFile("levels/level_01.json");
    if (!loaded.ok()) {
      state.SkipWithError(loaded.error.c_str());
      return;
    }
    GameObject* level = engine.Instantiate(*loaded.objects.front());
    engine.Frame(0.02f);
    Destroy(level);
    engine.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_ShippedLevelLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tr

BENCHMARK_MAIN();
