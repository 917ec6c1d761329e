#include <gtest/gtest.h>

#include "platform/math/rotation.h"

namespace tr {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b) { EXPECT_LT(glm::distance(a, b), 1e-4f) << a.x << "," << a.y << "," << a.z; }

TEST(Rotation, WorldConventions) {
  ExpectNear(Euler(0, 90, 0) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(Euler(90, 0, 0) * glm::vec3(0, 0, 1), {0, -1, 0});
  ExpectNear(Euler(0, 0, 90) * glm::vec3(1, 0, 0), {0, 1, 0});
  // z first, then x, then y
  glm::quat q = Euler(30, 40, 50);
  glm::quat composed = Euler(0, 40, 0) * Euler(30, 0, 0) * Euler(0, 0, 50);
  EXPECT_NEAR(std::abs(glm::dot(q, composed)), 1.0f, 1e-6f);
  ExpectNear(EulerAngles(q), {30, 40, 50});
  ExpectNear(LookRotation({0, 0, 1}, {1, 0, 0}) * glm::vec3(1, 0, 0), {0, -1, 0});
}

TEST(Rotation, TheRoadFrameStandsObjectsUpright) {
  // A flat road along +z: tangent forward, normal to the road's right.
  glm::quat frame = LookRotation({0, 0, 1}, {1, 0, 0}) * Euler(0, 0, 90);
  ExpectNear(frame * glm::vec3(1, 0, 0), {1, 0, 0});
  ExpectNear(frame * glm::vec3(0, 1, 0), {0, 1, 0});
  ExpectNear(frame * glm::vec3(0, 0, 1), {0, 0, 1});
}

}  // namespace
}  // namespace tr
