#pragma once
#include "level_content/path_point.h"
#include "platform/core/component.h"

namespace tr {

class Level;
class LevelChunk;
class PathCombiner;

// Places its object on its level's road by road coordinates: the distance along the road
// (through all of the level's paths), the offset to the road's right and the height above
// it, turned by yaw degrees about the road's up. In a chunk the road is the chunk's own path. Applied when the object wakes, so authors
// write objects by where they stand on the road, not by world coordinates.
class RoadPlacement : public Component {
  TR_COMPONENT(RoadPlacement)

 public:
  float distance = 0;
  float side = 0;
  float height = 0;
  float yaw = 0;

  void Describe(FieldVisitor& v) override;
  void Awake() override;

  // Moves the object to its road coordinates on level's road, or on a chunk's own path.
  void Apply(const Level& level);
  void Apply(const LevelChunk& chunk);

 private:
  void PlaceOn(const PathCombiner& road);
};

// The world pose of road coordinates on a road point, in the road frame.
PathPoint RoadPose(const PathPoint& onRoad, float side, float height, float yawDegrees);

// The level or chunk that owns an object: on its parent, or failing that on its parent's parent.
Level* FindOwningLevel(const Component& component);
LevelChunk* FindOwningChunk(const Component& component);

}  // namespace tr
