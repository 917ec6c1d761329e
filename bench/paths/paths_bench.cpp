/*
 * Times the geometry behind a 40-chunk road: sampling Bezier chunks into vertex paths, sweeping a
 * profile along them into meshes, and asking for points by distance or by nearness. MakeRoad is
 * the timed body of the first benchmark and untimed setup for the others. The combiner is built
 * from pointers into the road vector, so that vector stays alive and unchanged while the combiner
 * is queried.
 */
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "level_content/path_combiner.h"
#include "level_content/road_mesh_sweep.h"
#include "level_content/road_profile.h"

namespace tr {
namespace {

constexpr int CHUNKS = 40;

// A chunk like the generator's: about 40 m with a bend and a rise, placed end to end.
std::vector<VertexPath> MakeRoad() {
  std::vector<VertexPath> road;
  glm::vec3 start(0);
  for (int i = 0; i < CHUNKS; ++i) {
    float side = (i % 2 == 0) ? 6.0f : -6.0f;
    float rise = (i % 3 == 0) ? 2.0f : 0.0f;
    BezierPath chunk({{0, 0, 0}, {side * 0.5f, 0, 12}, {side, rise, 26}, {0, rise, 40}});
    road.emplace_back(chunk, glm::translate(glm::mat4(1), start));
    // Matches the chunk's last anchor, so the next one starts where this one ends: chunk 1 starts
    // at (0, 2, 40) and chunk 4 at (0, 4, 160).
    start += glm::vec3(0, rise, 40);
  }
  return road;
}

RoadProfile KerbProfile() {
  std::string error;
  auto profile = RoadProfile::Load(TWINROAD_ASSET_DIR "/road_profiles/kerb_road.json", error);
  if (!profile) throw std::runtime_error(error);
  return *profile;
}

void BM_SampleVertexPaths40Chunks(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MakeRoad());
}
BENCHMARK(BM_SampleVertexPaths40Chunks)->Unit(benchmark::kMillisecond);

void BM_SweepMeshes40Chunks(benchmark::State& state) {
  std::vector<VertexPath> road = MakeRoad();
  RoadProfile profile = KerbProfile();
  std::size_t vertices = 0;
  for (auto _ : state) {
    // Reset per pass, so the counter reports one road's vertices whatever the iteration count.
    vertices = 0;
    for (const VertexPath& path : road) {
      MeshData mesh = SweepRoadMesh(path, profile.pattern, profile.capScheme, false);
      vertices += mesh.vertices.size();
      benchmark::DoNotOptimize(mesh);
    }
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  std::size_t points = 0;
  for (const VertexPath& path : road) points += static_cast<std::size_t>(path.NumPoints());
  state.counters["path_points"] = static_cast<double>(points);
}
BENCHMARK(BM_SweepMeshes40Chunks)->Unit(benchmark::kMillisecond);

void BM_CombinerGetPoint40Paths(benchmark::State& state) {
  std::vector<VertexPath> road = MakeRoad();
  std::vector<const VertexPath*> paths;
  for (const VertexPath& p : road) paths.push_back(&p);
  PathCombiner combiner(paths);
  float d = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(combiner.GetPoint(d));
    d += 7.3f;
    // One subtraction is enough to wrap, as the 7.3 step is far shorter than the road's 1600 m.
    if (d > combiner.TotalDistance()) d -= combiner.TotalDistance();
  }
}
BENCHMARK(BM_CombinerGetPoint40Paths);

void BM_ClosestPointOnOnePath(benchmark::State& state) {
  std::vector<VertexPath> road = MakeRoad();
  glm::vec3 query(3, 1, 20);
  for (auto _ : state) benchmark::DoNotOptimize(road[0].GetClosestPointOnPath(query));
}
BENCHMARK(BM_ClosestPointOnOnePath);

void BM_CombinerNearDistance40Paths(benchmark::State& state) {
  std::vector<VertexPath> road = MakeRoad();
  std::vector<const VertexPath*> paths;
  for (const VertexPath& p : road) paths.push_back(&p);
  PathCombiner combiner(paths);
  // z = 812 falls in chunk 20, which spans 800 to 840, so the nearest point is about halfway along
  // the list of paths.
  glm::vec3 query(2, 0, 812);
  for (auto _ : state) benchmark::DoNotOptimize(combiner.GetNearDistance(query));
}
BENCHMARK(BM_CombinerNearDistance40Paths)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tr
