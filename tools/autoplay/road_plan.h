#pragma once
#include "level_probe.h"

namespace tr {

// Decides how far apart the bot wants its cubes at a point of the road, from the level's report
// alone, the way a player reads the road ahead: split for a pair at the road's sides and around
// a spike in the middle, keep together for a cube in the middle, a spike at an edge or nothing
// ahead (which also carries them over bridges).
class RoadPlan {
 public:
  explicit RoadPlan(const LevelReport& report) : report_(report) {}
  // 0 together .. 1 fully apart, wanted at `distance` metres along the road.
  // `speed`: the cubes' metres a second along the road, which sets how far ahead it looks.
  float Split(float distance, float speed) const;

 private:
  const LevelReport& report_;
};

}  // namespace tr
