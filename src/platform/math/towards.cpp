/*
 * Moves values, points, directions and rotations towards a target by a limited step, returning the
 * target once it is within reach. Directions are split into a length, stepped by the scalar
 * MoveTowards, and a unit vector turned about an axis.
 */
#include "platform/math/towards.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace tr {
namespace {
constexpr float kEpsilon = 1e-6f;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  glm::vec3 toTarget = target - current;
  float distance = glm::length(toTarget);
  if (distance <= maxDistance || distance < kEpsilon) return target;
  return current + toTarget / distance * maxDistance;
}

glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxDegrees, float maxMagnitudeDelta) {
  float fromLength = glm::length(current);
  float toLength = glm::length(target);
  // A vector this short has no usable direction to turn, so it moves as a point.
  if (fromLength < kEpsilon || toLength < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  glm::vec3 from = current / fromLength;
  glm::vec3 to = target / toLength;
  float length = MoveTowards(fromLength, toLength, maxMagnitudeDelta);
  // Rounding can push the dot product just past 1, where acos gives NaN.
  float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
  float angle = glm::degrees(std::acos(cosine));
  if (angle <= maxDegrees) return to * length;
  glm::vec3 axis = glm::cross(from, to);
  if (glm::length(axis) < kEpsilon) {
    // Opposite: any axis at right angles will do; prefer turning about up (a level turn).
    const glm::vec3 up(0, 1, 0);
    axis = up - from * glm::dot(from, up);
    // `from` lies along up, so the x axis supplies the perpendicular instead.
    if (glm::length(axis) < kEpsilon) axis = glm::vec3(1, 0, 0) - from * from.x;
  }
  glm::quat turn = glm::angleAxis(glm::radians(maxDegrees), glm::normalize(axis));
  return glm::normalize(turn * from) * length;
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, hence the absolute value.
  float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return dot > 1.0f - kEpsilon ? 0.0f : glm::degrees(2.0f * std::acos(dot));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Also keeps the division below from dividing by zero.
  if (angle <= 0.0f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3.
  float t = std::min(1.0f, maxDegrees / angle);
  return glm::normalize(glm::slerp(from, to, t));
}

}  // namespace tr
