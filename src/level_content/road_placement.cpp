/*
 * Turns road coordinates into a world pose when the object wakes. Awake looks for an owning level,
 * then for an owning chunk; the matching Apply gathers the road's paths into a PathCombiner, and
 * PlaceOn samples it at the distance and hands the point to RoadPose. A missing owner or path is
 * logged and leaves the transform as it was.
 */
#include "level_content/road_placement.h"

#include <vector>

#include "level_content/level.h"
#include "level_content/level_chunk.h"
#include "level_content/path_combiner.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/math/rotation.h"

namespace tr {

void RoadPlacement::Describe(FieldVisitor& v) {
  Field(v, "distance", distance);
  Field(v, "side", side);
  Field(v, "height", height);
  Field(v, "yaw", yaw);
}

// A level wins over a chunk: once one is found the chunk is not looked up, even if that level
// turns out to have no road.
void RoadPlacement::Awake() {
  if (Level* level = FindOwningLevel(*this)) return Apply(*level);
  if (LevelChunk* chunk = FindOwningChunk(*this)) return Apply(*chunk);
  Log::Error("[RoadPlacement] " + name() + ": no Level or LevelChunk on its parent or grandparent");
}

void RoadPlacement::Apply(const Level& level) {
  std::vector<const VertexPath*> paths;
  paths.reserve(level.path.size());
  // Empty slots are skipped, so distance runs over the remaining paths in list order.
  for (const Ref<PathCreator>& creator : level.path)
    if (creator) paths.push_back(&creator->path());
  if (paths.empty()) {
    Log::Error("[RoadPlacement] " + name() + ": the level has no road");
    return;
  }
  PlaceOn(PathCombiner(paths));
}

void RoadPlacement::Apply(const LevelChunk& chunk) {
  if (!chunk.path) {
    Log::Error("[RoadPlacement] " + name() + ": the chunk has no path");
    return;
  }
  const VertexPath* own[] = {&chunk.path->path()};
  PlaceOn(PathCombiner(own));
}

void RoadPlacement::PlaceOn(const PathCombiner& road) {
  PathPoint pose = RoadPose(road.GetPoint(distance), side, height, yaw);
  transform().SetPositionAndRotation(pose.position, pose.rotation);
}

// The offset is rotated by the road frame, so side 2 and height 1 mean two units to the road's
// right and one along its up, even on a banked stretch. Yaw is multiplied on the right and so
// turns about the road's up, not the world's.
PathPoint RoadPose(const PathPoint& onRoad, float side, float height, float yawDegrees) {
  glm::quat frame = onRoad.RoadRotation();
  PathPoint pose;
  pose.position = onRoad.position + frame * glm::vec3(side, height, 0);
  pose.rotation = frame * Euler(0, yawDegrees, 0);
  return pose;
}

namespace {

// Looks just two steps up and not on the object itself; the parent's component wins over the
// grandparent's. Gives null at a scene root or when neither carries an Owner.
template <class Owner> Owner* FindOwner(const Component& component) {
  Transform* parent = component.transform().parent();
  if (parent == nullptr) return nullptr;
  if (Owner* owner = parent->gameObject().GetComponent<Owner>()) return owner;
  Transform* grandparent = parent->parent();
  return grandparent != nullptr ? grandparent->gameObject().GetComponent<Owner>() : nullptr;
}

}  // namespace

Level* FindOwningLevel(const Component& component) { return FindOwner<Level>(component); }

LevelChunk* FindOwningChunk(const Component& component) { return FindOwner<LevelChunk>(component); }

}  // namespace tr
