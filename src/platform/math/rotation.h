#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tr {

// Rotations as the game's world fixes them: left-handed, y up, z forward, angles in degrees.

// Rotation about z, then x, then y (q = qy * qx * qz).
glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
// The Euler angles of a rotation, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& rotation);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// z along forward, y as close to up as it can be, x = cross(up, forward).
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

}  // namespace tr
