/*
 * Moves an object from road coordinates to a world pose once, when it wakes. Awake finds the
 * owning level, Apply joins that level's paths and looks up the point at the given distance, and
 * RoadPose adds the offsets and the turn. If there is no level or no road, an error is logged and
 * the object stays where it was.
 */
#include "level_content/road_placement.h"

#include <vector>

#include "level_content/level.h"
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

void RoadPlacement::Awake() {
  Level* level = FindOwningLevel(*this);
  if (level == nullptr) {
    Log::Error("[RoadPlacement] " + name() + ": no Level on its parent or grandparent");
    return;
  }
  Apply(*level);
}

void RoadPlacement::Apply(const Level& level) {
  std::vector<const VertexPath*> paths;
  paths.reserve(level.path.size());
  // Unset entries are skipped, so distance runs on through the remaining paths in list order.
  for (const Ref<PathCreator>& creator : level.path)
    if (creator) paths.push_back(&creator->path());
  if (paths.empty()) {
    Log::Error("[RoadPlacement] " + name() + ": the level has no road");
    return;
  }
  PathCombiner road(paths);
  PathPoint pose = RoadPose(road.GetPoint(distance), side, height, yaw);
  transform().SetPositionAndRotation(pose.position, pose.rotation);
}

PathPoint RoadPose(const PathPoint& onRoad, float side, float height, float yawDegrees) {
  glm::quat frame = onRoad.RoadRotation();
  PathPoint pose;
  // The offset is turned into the road frame first: side 2 and height 1 move the object 2 to the
  // road's right and 1 along the road's up, even on a slope or a bank.
  pose.position = onRoad.position + frame * glm::vec3(side, height, 0);
  // Yaw multiplies from the right, so it turns about the road's up and leaves the position alone.
  pose.rotation = frame * Euler(0, yawDegrees, 0);
  return pose;
}

Level* FindOwningLevel(const Component& component) {
  Transform* parent = component.transform().parent();
  if (parent == nullptr) return nullptr;
  if (Level* level = parent->gameObject().GetComponent<Level>()) return level;
  Transform* grandparent = parent->parent();
  return grandparent != nullptr ? grandparent->gameObject().GetComponent<Level>() : nullptr;
}

}  // namespace tr
