#pragma once
#include "level_probe.h"

namespace tr {

// What the bot knows of its cubes at a frame.
struct CubeState {
  bool split = false;
  int centre = 0;  // the merged cube's level
  int left = 0;
  int right = 0;
  float speed = 9.0f;  // metres a second along the road
};

// Decides how far apart the bot wants its cubes at a point of the road, from the level's report
// alone, the way a player reads the road ahead: split for a pair at the road's sides and around
// a spike in the middle, keep together for a cube in the middle, a spike at an edge or a narrow
// stretch.
class RoadPlan {
 public:
  explicit RoadPlan(const LevelReport& report) : report_(report) {}
  // 0 together .. 1 fully apart, wanted at `distance` metres along the road.
  float Split(float distance, const CubeState& cubes) const;

 private:
  const LevelReport& report_;
};

}  // namespace tr
