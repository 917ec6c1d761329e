#pragma once
#include <vector>

#include "level_content/level.h"
#include "level_content/level_chunk.h"
#include "level_flow/finish.h"
#include "platform/core/component.h"
#include "platform/core/template.h"
#include "run/box.h"

namespace tr {

class KnuthRandom;

// Builds every level past the hand-made ones from its level number: chunks drawn by a
// generator seeded with the number are strung behind a bare level, cubes are placed while a
// simulated player who merges every match stays within the target, and a finish ends it.
class LevelGenerator : public Component {
  TR_COMPONENT(LevelGenerator)

 public:
  // A road stops growing at this many paths even if the target is never reached.
  static constexpr int MAX_PATHS = 1000;

  // Checked when the generator's file loads: each root carries its component.
  TemplateRef<Box> boxPrefab;
  TemplateRef<Level> levelPrefab;
  std::vector<TemplateRef<LevelChunk>> chunks;
  TemplateRef<Finish> finishPrefab;
  int lastChunkIndex = -1;
  int helpersSpawned = 0;

  void Describe(FieldVisitor& v) override;
  void Awake() override;

  // The level for seed, grown until the simulated cube level reaches targetLevel; null
  // (with an error line) when there is no usable level template.
  Level* GenerateLevel(int seed, int targetLevel);
  // The next chunk template: never the one drawn just before.
  const Template& GetChunk(KnuthRandom& random);
  void CheckHelper(LevelChunk& chunk, int currentLevel);

  // Empty when the chunk list can build levels; otherwise the reason, in one line.
  std::string ChunkProblem() const;

 private:
  // Lays one chunk at pos/rot and returns the simulated level after it.
  int PlaceChunk(const Template& chunkTemplate, glm::vec3& pos, glm::quat& rot, int current, int targetLevel,
                 std::vector<Ref<class PathCreator>>& road);
  void AddFinish(const glm::vec3& pos, const glm::quat& rot, std::vector<Ref<class PathCreator>>& road);
};

}  // namespace tr
