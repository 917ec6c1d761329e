#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tr {

// A place on the road: where it is and the path's own rotation there.
struct PathPoint {
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};

  // The frame of anything standing on the road: x to the road's right, y up, z forward.
  glm::quat RoadRotation() const;
};

// The path's rotation followed by the quarter turn about its forward axis.
glm::quat RoadRotation(const glm::quat& pathRotation);

}  // namespace tr
