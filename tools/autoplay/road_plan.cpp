#include "road_plan.h"

#include <algorithm>
#include <cmath>

namespace tr {

namespace {

// Closer to the middle than this, a thing stands between the split cubes.
constexpr float kMiddle = 1.0f;

bool InMiddle(const RoadThing& thing) { return std::fabs(thing.side) < kMiddle; }

}  // namespace

float RoadPlan::Split(float distance, float speed) const {
  // About a second ahead: splitting to the sides takes the cubes half a second or more.
  const float reach = std::max(10.0f, speed * 1.1f);
  for (const RoadThing& thing : report_.things) {
    if (thing.distance < distance - 1.0f) continue;
    if (thing.distance > distance + reach) break;
    if (thing.kind == "spike") {
      if (InMiddle(thing)) return 1.0f;
      continue;  // an edge spike only hurts split cubes: whatever comes next decides
    }
    if (thing.kind == "cube") return InMiddle(thing) ? 0.0f : 1.0f;
  }
  return 0.0f;
}

}  // namespace tr
