#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tr {

// Steps towards a target that never overshoot it: a value, a point, a direction or a rotation
// moves by at most the given amount per call (degrees for angles, as everywhere).

float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
// Turns `current` towards `target` by at most maxDegrees and changes its length by at most
// maxMagnitudeDelta. Opposite directions turn about an axis perpendicular to both.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxDegrees, float maxMagnitudeDelta);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// The angle in degrees between two rotations, 0 to 180.
float Angle(const glm::quat& a, const glm::quat& b);

}  // namespace tr
