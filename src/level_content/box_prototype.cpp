/*
 * Turns a marker's settings into cubes in the scene. GetValue works out the level, Spawn chooses
 * one cube or a pair, and SpawnCube creates each as a child of the marker with the marker's
 * rotation.
 */
#include "level_content/box_prototype.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "run/box.h"

namespace tr {
namespace {

Box* SpawnCube(const Template& boxPrefab, Transform& parent, const glm::vec3& position, int level) {
  GameObject* cube = Instantiate(*boxPrefab.root(), position, parent.rotation(), &parent);
  Box* box = cube->GetComponent<Box>();
  if (box == nullptr) return nullptr;
  // The level is set before UpdateLevel, which then works from the clamped value. A pair with
  // value 1 asks for level 0 and gets 1.
  box->level = std::clamp(level, 1, 30);
  box->UpdateLevel();
  return box;
}

}  // namespace

void BoxPrototype::Describe(FieldVisitor& v) {
  Field(v, "absoluteDegree", absoluteDegree);
  Field(v, "offset", offset);
  Field(v, "split", split);
  Field(v, "customCount", customCount);
  Field(v, "customCountOffset", customCountOffset);
}

// With offset 2 and baseDegree 6 the level is 8, or 2 when absoluteDegree is set.
int BoxPrototype::GetValue(int baseDegree) const { return offset + (absoluteDegree ? 0 : baseDegree); }

std::vector<Box*> BoxPrototype::Spawn(const Template& boxPrefab, int baseDegree) {
  std::vector<Box*> spawned;
  if (boxPrefab.root() == nullptr) return spawned;
  const int value = GetValue(baseDegree);
  Transform& self = transform();
  if (IsSplit()) {
    // Follows the marker's own right, so a turned marker turns its pair; a split of 1 leaves the
    // cubes 2 apart.
    const glm::vec3 across = self.right() * split;
    for (const glm::vec3& at : {self.position() - across, self.position() + across})
      if (Box* box = SpawnCube(boxPrefab, self, at, value - 1)) spawned.push_back(box);
  } else if (Box* box = SpawnCube(boxPrefab, self, self.position(), value)) {
    spawned.push_back(box);
  }
  return spawned;
}

}  // namespace tr
