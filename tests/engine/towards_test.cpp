/*
 * Checks functions that step a number, point, direction or rotation towards a target by a limited
 * amount. The common rule is that a step longer than what remains lands on the target instead of
 * passing it.
 */
#include <gtest/gtest.h>

#include "platform/math/rotation.h"
#include "platform/math/towards.h"

namespace tr {
namespace {

// Compares each component within 1e-4, which leaves room for rounding in square roots and
// trigonometry.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Towards, ValuesAndPointsStepWithoutOvershooting) {
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  // Only 1 is left of an allowed 3, so the result stops at 10 and not 12.
  EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  ExpectNear(MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4.0f), {0, 0, 4});
  // Start and target coincide, so there is no direction to normalise; dividing by the zero
  // distance would give NaN.
  ExpectNear(MoveTowards(glm::vec3(1), glm::vec3(1), 4.0f), glm::vec3(1));
  // The distance is 5, less than the allowed 10, so the target itself comes back.
  ExpectNear(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 10.0f), {3, 4, 0});
}

TEST(Towards, DirectionsTurnByAtMostTheAngleAndChangeLengthByAtMostTheDelta) {
  // The angle and the length have separate limits. With magnitude 0 the length stays 1, so a 45
  // degree turn gives 0.70711 on both axes.
  struct Case {
    glm::vec3 from, to;
    float degrees, magnitude;
    glm::vec3 expected;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}, 45, 0, {0.70711f, 0, 0.70711f}},
      {{0, 0, 1}, {2, 0, 0}, 90, 10, {2, 0, 0}},      // reaches the target, length too
      {{0, 0, 2}, {5, 0, 0}, 90, 1, {3, 0, 0}},       // length moves by at most 1
      {{0, 0, 1}, {0, 0, -1}, 90, 0, {1, 0, 0}},      // opposite: a level turn, about up
      {{0, 0, 0}, {0, 3, 0}, 10, 1, {0, 1, 0}},       // from nothing: just grows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.magnitude);
    ExpectNear(RotateTowards(c.from, c.to, c.degrees, c.magnitude), c.expected);
  }
}

TEST(Towards, RotationsTurnByAtMostTheAngleTheShortWay) {
  glm::quat from = Euler(0, 0, 0);
  glm::quat to = Euler(0, 90, 0);
  EXPECT_NEAR(Angle(from, to), 90.0f, 1e-3f);
  glm::quat step = RotateTowards(from, to, 30.0f);
  EXPECT_NEAR(Angle(from, step), 30.0f, 1e-3f);
  EXPECT_NEAR(Angle(step, to), 60.0f, 1e-3f);
  // An allowance of 200 degrees exceeds the 90 between the two, so the step ends on the target.
  EXPECT_NEAR(Angle(RotateTowards(from, to, 200.0f), to), 0.0f, 1e-3f);
  // -q is the same rotation: still 0 degrees apart, and the step goes the short way.
  EXPECT_NEAR(Angle(to, -to), 0.0f, 1e-3f);
  // The dot product of from and -to is negative, so a step that did not allow for the sign would
  // set off the long way round.
  EXPECT_NEAR(Angle(RotateTowards(from, -to, 30.0f), from), 30.0f, 1e-3f);
}

}  // namespace
}  // namespace tr
