/*
 * Generation is one forward walk. GenerateLevel seeds the random numbers, then PlaceChunk lays a
 * drawn chunk at a running position and rotation, moves both to the chunk's end and returns the
 * simulated cube level, which decides whether another chunk follows. AddFinish closes the road
 * where the walk stopped. lastChunkIndex and helpersSpawned carry state from chunk to chunk and
 * are reset for each level.
 */
#include "level_content/level_generator.h"

#include <cmath>

#include "level_content/box_prototype.h"
#include "level_content/knuth_random.h"
#include "level_content/level.h"
#include "level_content/level_chunk.h"
#include "level_content/level_helper.h"
#include "level_content/path_point.h"
#include "level_flow/finish.h"
#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace tr {
void LevelGenerator::Describe(FieldVisitor& v) {
  Field(v, "boxPrefab", boxPrefab);
  Field(v, "levelPrefab", levelPrefab);
  Field(v, "chunks", chunks);
  Field(v, "finishPrefab", finishPrefab);
  Field(v, "lastChunkIndex", lastChunkIndex);
  Field(v, "helpersSpawned", helpersSpawned);
}

void LevelGenerator::Awake() {
  if (std::string problem = ChunkProblem(); !problem.empty()) Log::Error("[LevelGenerator] " + name() + ": " + problem);
}

std::string LevelGenerator::ChunkProblem() const {
  if (chunks.empty()) return "the chunk list is empty";
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const LevelChunk* chunk = chunks[i].Root();
    const std::string which = "chunks[" + std::to_string(i) + "]";
    if (!chunks[i]) return which + " names no template";
    if (chunk == nullptr) return which + " (" + chunks[i].path() + ") has no LevelChunk on its root";
    if (!chunk->path) return which + " (" + chunks[i].path() + ") has no path";
  }
  return {};
}

// The list must not be empty, because its size is the divisor. A second number is drawn only on a
// repeat, so changing when numbers are drawn changes the later chunks of a seed.
const Template& LevelGenerator::GetChunk(KnuthRandom& random) {
  const int n = static_cast<int>(chunks.size());
  int i = random.Next() % n;
  if (i == lastChunkIndex) {
    const double u = random.NextDouble();
    // With two or more chunks the sum stays above i and below i + n, so the remainder cannot be i
    // again. For n = 5, i = 3 and u = 0.5 it is 5.5, floored to 5, which gives chunk 0.
    i = static_cast<int>(std::floor(u * (n - 2) + i + 1)) % n;
  }
  lastChunkIndex = i;
  return *chunks[static_cast<std::size_t>(i)];
}

void LevelGenerator::CheckHelper(LevelChunk& chunk, int currentLevel) {
  const int a = helpersSpawned * 10;
  // With no helper spawned the window is levels 6 to 9, after one it is 16 to 19. It moves on only
  // when a chunk that has a helper is met inside it.
  if (a + 5 < currentLevel && currentLevel < a + 10 && chunk.helper) {
    chunk.helper->gameObject().SetActive(true);
    chunk.helper->targetLevel = currentLevel;
    ++helpersSpawned;
  }
}

Level* LevelGenerator::GenerateLevel(int seed, int targetLevel) {
  // -1 matches no index, so the first draw is accepted as it is.
  lastChunkIndex = -1;
  helpersSpawned = 0;
  KnuthRandom random(seed);

  if (!levelPrefab.Root()) {
    Log::Error("[LevelGenerator] " + name() + ": no level template with a Level to start from");
    return nullptr;
  }
  Level* level = Instantiate(levelPrefab, glm::vec3(0), glm::quat(1, 0, 0, 0));
  std::vector<Ref<PathCreator>> road = level->path;
  if (road.empty() || !road.back()) {
    Log::Error("[LevelGenerator] " + name() + ": the level template has no road");
    return level;
  }

  glm::vec3 pos = road.back()->path().GetPointAtTime(1, EndOfPathInstruction::Stop);
  glm::quat rot(1, 0, 0, 0);
  int current = 2;
  const std::string problem = ChunkProblem();
  if (!problem.empty()) Log::Error("[LevelGenerator] " + name() + ": " + problem + "; the level gets no chunks");
  // A chunk problem must stop the loop before GetChunk divides by the list size. The path limit
  // counts the template's own paths too and ends the walk when chunks fail to raise the level.
  while (problem.empty() && current < targetLevel && static_cast<int>(road.size()) < MAX_PATHS)
    current = PlaceChunk(GetChunk(random), pos, rot, current, targetLevel, road);

  AddFinish(pos, rot, road);
  level->path = std::move(road);
  return level;
}

int LevelGenerator::PlaceChunk(const Template& chunkTemplate, glm::vec3& pos, glm::quat& rot, int current,
                               int targetLevel, std::vector<Ref<PathCreator>>& road) {
  LevelChunk& chunk = *Instantiate(*chunkTemplate.root(), pos, rot, &transform())->GetComponent<LevelChunk>();
  PathCreator& path = *chunk.path;
  road.emplace_back(&path);
  const VertexPath& vertices = path.path();
  const glm::quat nextRot = RoadRotation(vertices.GetRotationAtDistance(vertices.Length(), EndOfPathInstruction::Stop));
  const BezierPath& bezier = path.bezierPath();
  // The last path point is local to the chunk, so it is turned by the rotation the chunk was
  // placed with; rot may change only after this.
  const glm::vec3 delta = rot * bezier.GetPoint(bezier.NumPoints() - 1);

  CheckHelper(chunk, current);

  // Markers are valued from the level on entry, while matches raise the running one. Entering at
  // 4, markers worth 4, 4 and 5 give 5, 5 and 6.
  int simulated = current;
  for (const Ref<BoxPrototype>& prototype : chunk.boxes) {
    if (!prototype) continue;
    if (prototype->customCount)
      simulated += prototype->customCountOffset;
    else if (prototype->GetValue(current) == simulated)
      simulated += 1;
    // The marker is counted before this test, so a cube that would lift the player past the target
    // is left out, yet still ends the walk.
    if (simulated <= targetLevel && boxPrefab) prototype->Spawn(*boxPrefab, current);
  }

  rot = nextRot;
  pos += delta;
  return simulated;
}

void LevelGenerator::AddFinish(const glm::vec3& pos, const glm::quat& rot, std::vector<Ref<PathCreator>>& road) {
  if (!finishPrefab.root()) {
    Log::Error("[LevelGenerator] " + name() + ": no finish template; the road ends without a finish");
    return;
  }
  Finish* finish = finishPrefab.Root() ? Instantiate(finishPrefab, pos, rot) : nullptr;
  if (finish == nullptr || !finish->endPath) {
    Log::Error("[LevelGenerator] " + name() + ": " + finishPrefab.path() + " has no Finish with an end path");
    return;
  }
  road.emplace_back(finish->endPath);
}

}  // namespace tr
