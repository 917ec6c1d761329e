/*
 * Converts between Euler angles, axes, directions and glm quaternions. Euler and EulerAngles are a
 * pair: the latter reads its angles off matrix entries that hold only for the qy * qx * qz order,
 * so the two must change together.
 */
#include "platform/math/rotation.h"

#include <cmath>

namespace tr {
namespace {

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself; this folds it, and anything
  // within 1e-4 of it, to 0.
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}

}  // namespace

glm::quat Euler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 EulerAngles(const glm::quat& rotation) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  auto at = [&](int row, int col) { return m[col][row]; };
  float sinX = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  // Near x = ±90 the entries used for y and z shrink towards 0, so z is fixed at 0 and y takes the
  // whole turn.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0.0f;
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
  glm::vec3 z = glm::normalize(forward);
  glm::vec3 x = glm::cross(up, z);
  if (glm::dot(x, x) < 1e-12f) {
    // up is parallel to forward: any perpendicular will do
    x = glm::cross(std::abs(z.y) < 0.999f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 a = glm::normalize(from);
  glm::vec3 b = glm::normalize(to);
  float d = glm::dot(a, b);
  if (d >= 1.0f - 1e-6f) return glm::quat(1, 0, 0, 0);
  // Opposite directions have no usable cross product, so this makes a half turn about a
  // perpendicular axis.
  if (d <= -1.0f + 1e-6f) {
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  glm::vec3 c = glm::cross(a, b);
  // 1 + dot with the cross product is the half-angle quaternion before scaling: at 90 degrees it
  // is (1, axis), which normalizes to a 45-degree half angle.
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

}  // namespace tr
