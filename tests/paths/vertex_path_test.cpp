/*
 * Checks the sampled form of a bezier path: positions, distances, times, directions and normals
 * along a polyline. Straight paths give answers that can be worked out by hand, while curved ones
 * are tested for properties that must hold at each vertex. The normal of a road points to its
 * right, and the rest of the frame follows from that. Closed loops get their own test, because
 * their length includes an edge from the last vertex back to the first.
 */
#include "platform/paths/vertex_path.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/rotation.h"

namespace tr {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_LT(glm::distance(a, b), eps) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                      << b.x << ", " << b.y << ", " << b.z << ")";
}

// Evaluates the cubic directly from its four control points, as a reference that does not depend
// on the sampling under test.
glm::vec3 Bezier(const std::array<glm::vec3, 4>& c, float t) {
  float u = 1 - t;
  return u * u * u * c[0] + 3 * u * u * t * c[1] + 3 * u * t * t * c[2] + t * t * t * c[3];
}

VertexPath Straight() { return VertexPath(BezierPath({{0, 0, 0}, {0, 0, 10}})); }

TEST(VertexPath, PointAtDistanceWithEndOfPathModes) {
  VertexPath path = Straight();
  EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
  struct Case {
    float distance;
    EndOfPathInstruction end;
    float z;
  };
  // Loop wraps by the length: 12 - 10 = 2 and -2 + 10 = 8. The end itself must stay at 10 and not
  // jump to 0, and a rounding error just past it, as in 10.00001, is treated the same way.
  const Case cases[] = {
      {4, EndOfPathInstruction::Loop, 4},  {12, EndOfPathInstruction::Loop, 2},
      {-2, EndOfPathInstruction::Loop, 8}, {10, EndOfPathInstruction::Loop, 10},
      {0, EndOfPathInstruction::Loop, 0},  {12, EndOfPathInstruction::Stop, 10},
      {-2, EndOfPathInstruction::Stop, 0}, {10.00001f, EndOfPathInstruction::Loop, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    ExpectNear(path.GetPointAtDistance(c.distance, c.end), {0, 0, c.z});
    // Time is the fraction of the length, so on this path it is the distance divided by 10.
    ExpectNear(path.GetPointAtTime(c.distance / 10, c.end), {0, 0, c.z});
  }
}

// Anything standing on the road takes the path rotation times Euler(0, 0, 90).
TEST(VertexPath, RoadFrameStandsObjectsUpright) {
  VertexPath path = Straight();
  ExpectNear(path.GetNormalAtDistance(5), {1, 0, 0});
  ExpectNear(path.GetDirectionAtDistance(5), {0, 0, 1});
  // The path rotation has its up axis along the normal, so local y points right. The quarter turn
  // about z first takes x to y, which the path rotation then takes to the world's right.
  glm::quat frame = path.GetRotationAtDistance(5) * Euler(0, 0, 90);
  ExpectNear(frame * glm::vec3(1, 0, 0), {1, 0, 0});
  ExpectNear(frame * glm::vec3(0, 1, 0), {0, 1, 0});
  ExpectNear(frame * glm::vec3(0, 0, 1), {0, 0, 1});
}

TEST(VertexPath, FlatCurvesHaveTheirNormalToTheRightInBothSpaces) {
  // All anchors lie at y = 0, so the curve is the same in both spaces and must give the same
  // normals.
  std::vector<glm::vec3> anchors{{0, 0, 0}, {0, 0, 10}, {10, 0, 15}, {15, 0, 5}};
  for (PathSpace space : {PathSpace::Xyz, PathSpace::Xz}) {
    VertexPath path(BezierPath(anchors, false, space));
    for (int i = 0; i < path.NumPoints(); ++i) {
      // Up cross tangent is the right-hand side: for a road along +z, (0, 1, 0) x (0, 0, 1) = (1,
      // 0, 0).
      glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), path.GetTangent(i)));
      ExpectNear(path.GetNormal(i), right);
    }
    glm::quat frame = path.GetRotationAtTime(0.6f) * Euler(0, 0, 90);
    ExpectNear(frame * glm::vec3(0, 1, 0), {0, 1, 0});
  }
}

TEST(VertexPath, GlobalUpSetsTheFirstNormalOf3DPaths) {
  BezierPath wall({{0, 0, 0}, {0, 0, 10}});
  wall.SetGlobalUp({-1, 0, 0});
  VertexPath path(wall);
  ExpectNear(path.Up(), {-1, 0, 0});
  // The same rule with up at -x: (-1, 0, 0) x (0, 0, 1) = (0, 1, 0).
  ExpectNear(path.GetNormal(0), {0, 1, 0});
  wall.SetSpace(PathSpace::Xz);  // a flat path's up is always the world's
  ExpectNear(VertexPath(wall).GetNormal(0), {1, 0, 0});
}

TEST(VertexPath, SamplingStaysWithinTheErrorAndAngleBounds) {
  BezierPath bezier({{0, 0, 0}, {0, 2, 10}, {10, 0, 15}, {15, 4, 5}, {0, 0, -5}});
  // Sets the largest distance from the curve to 0.02 and the largest turn between neighbouring
  // vertices to 4 degrees.
  VertexPathSampling sampling{0.02f, 4.0f};
  VertexPath path(bezier, glm::mat4(1), sampling);
  for (int s = 0; s < bezier.NumSegments(); ++s) {
    for (int k = 0; k <= 200; ++k) {
      glm::vec3 onCurve = Bezier(bezier.GetPointsInSegment(s), k / 200.0f);
      // Compares 201 points per segment with the polyline, so an error between two vertices is
      // found as well.
      EXPECT_LE(glm::distance(onCurve, path.GetClosestPointOnPath(onCurve)), sampling.maxError + 1e-4f);
    }
  }
  for (int i = 1; i < path.NumPoints(); ++i) {
    float cosAngle = glm::dot(path.GetTangent(i - 1), path.GetTangent(i));
    // A smaller angle has a larger cosine, hence the lower bound.
    EXPECT_GE(cosAngle, std::cos(glm::radians(sampling.maxAngleDegrees)) - 1e-3f) << i;
    // Distances must grow strictly; two equal ones would leave an edge without length to
    // interpolate over.
    EXPECT_GT(path.GetDistance(i), path.GetDistance(i - 1));
  }
  // Holds because this path is open, with no edge after the last vertex.
  EXPECT_NEAR(path.GetDistance(path.NumPoints() - 1), path.Length(), 1e-3f);
  EXPECT_FLOAT_EQ(path.GetTime(path.NumPoints() - 1), 1.0f);
}

TEST(VertexPath, NormalsAlong3DPathsDoNotTwist) {
  // Climbing straight ahead only pitches: the right stays to the right.
  VertexPath ramp(BezierPath({{0, 0, 0}, {0, 0, 10}, {0, 5, 20}, {0, 5, 30}}));
  for (int i = 0; i < ramp.NumPoints(); ++i) ExpectNear(ramp.GetNormal(i), {1, 0, 0});

  VertexPath climb(BezierPath({{0, 0, 0}, {0, 3, 10}, {10, 6, 15}, {15, 2, 5}}));
  for (int i = 0; i < climb.NumPoints(); ++i) {
    EXPECT_NEAR(glm::length(climb.GetNormal(i)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(climb.GetNormal(i), climb.GetTangent(i)), 0.0f, 1e-4f);
    if (i > 0) {
      // A dot product above 0.99 allows about 8 degrees between neighbours, so a normal that flips
      // or spins suddenly is caught.
      EXPECT_GT(glm::dot(climb.GetNormal(i), climb.GetNormal(i - 1)), 0.99f) << i;
    }
  }
}

TEST(VertexPath, ClosedLoopsRunBackToTheStart) {
  BezierPath bezier({{0, 0, 0}, {10, 4, 0}, {10, 0, 10}, {0, -3, 10}}, true);
  VertexPath path(bezier);
  EXPECT_TRUE(path.IsClosedLoop());
  int last = path.NumPoints() - 1;
  EXPECT_GT(glm::distance(path.GetPoint(0), path.GetPoint(last)), 1e-3f);  // no repeated vertex
  // The difference is the closing edge, which belongs to the length but has no vertex at its far
  // end.
  EXPECT_GT(path.Length(), path.GetDistance(last));
  ExpectNear(path.GetPointAtTime(1.0f), path.GetPoint(0));
  ExpectNear(path.GetPointAtDistance(path.Length() + 1), path.GetPointAtDistance(1));
  // The twist is spread along the loop, so the normal closes up smoothly.
  EXPECT_GT(glm::dot(path.GetNormal(last), path.GetNormal(0)), 0.99f);
  float closingEdge = path.Length() - path.GetDistance(last);
  glm::vec3 mid = (path.GetPoint(last) + path.GetPoint(0)) * 0.5f;
  // Halfway along the closing edge the point must be the midpoint of the last and first vertices,
  // so interpolation has to wrap to index 0.
  ExpectNear(path.GetPointAtDistance(path.GetDistance(last) + closingEdge / 2), mid);
}

TEST(VertexPath, ClosestPointTimeAndDistance) {
  VertexPath path = Straight();
  struct Case {
    glm::vec3 query;
    glm::vec3 closest;
    float distance;
  };
  // The first query projects sideways onto the line. The other two lie beyond the ends and are
  // held at distances 0 and 10, without looping.
  const Case cases[] = {{{3, 1, 4}, {0, 0, 4}, 4}, {{0, 0, -5}, {0, 0, 0}, 0}, {{-1, 0, 15}, {0, 0, 10}, 10}};
  for (const Case& c : cases) {
    ExpectNear(path.GetClosestPointOnPath(c.query), c.closest);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(c.query), c.distance, 1e-3f);
    EXPECT_NEAR(path.GetClosestTimeOnPath(c.query), c.distance / 10, 1e-4f);
  }
}

TEST(VertexPath, ObjectTransformPlacesThePathInTheWorld) {
  // Applied from right to left: (0, 0, 10) is scaled to (0, 0, 20), turned to (20, 0, 0) and moved
  // to (25, 1, 0).
  glm::mat4 toWorld = glm::translate(glm::mat4(1), glm::vec3(5, 1, 0)) * glm::mat4_cast(Euler(0, 90, 0)) *
                      glm::scale(glm::mat4(1), glm::vec3(2));
  VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 10}}), toWorld);
  // Distances are measured after the transform, so the scale of 2 doubles the length.
  EXPECT_NEAR(path.Length(), 20.0f, 1e-3f);
  ExpectNear(path.GetPointAtDistance(20), {25, 1, 0});
  ExpectNear(path.GetDirectionAtDistance(3), {1, 0, 0});
  ExpectNear(path.GetNormalAtDistance(3), {0, 0, -1});  // the right of a road heading +x
  ExpectNear(path.Up(), {0, 1, 0});
}

TEST(VertexPath, PathWithoutLengthIsRejected) {
  // Both anchors coincide, so there is no direction or length to sample, and the constructor
  // throws.
  EXPECT_THROW(VertexPath(BezierPath({{1, 2, 3}, {1, 2, 3}})), std::invalid_argument);
}

}  // namespace
}  // namespace tr
