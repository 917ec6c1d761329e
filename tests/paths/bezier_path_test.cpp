/*
 * Checks the control points of BezierPath: their order, the automatic handles, and what edits do
 * to them. Points are stored as anchor, handle, handle, anchor, so anchor a sits at index 3 * a.
 * An open path has 3 * segments + 1 points; a closed one has 3 * segments, because its last
 * segment ends on the first anchor.
 */
#include "platform/paths/bezier_path.h"

#include <gtest/gtest.h>
#include <glm/gtx/norm.hpp>

namespace tr {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_LT(glm::distance(a, b), eps) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                      << b.x << ", " << b.y << ", " << b.z << ")";
}

// Smooth handles: each inner anchor's two handles lie on one line through it.
void ExpectSmoothAt(const BezierPath& path, int anchor) {
  // The wrap lets anchor 0 of a closed path find its incoming handle at the last index. On an open
  // path pass inner anchors, as the wrap would join the two ends. Opposite unit directions have a
  // dot product of -1.
  int i = anchor * 3;
  int n = path.NumPoints();
  glm::vec3 a = path.GetPoint(i);
  glm::vec3 in = path.GetPoint((i - 1 + n) % n) - a;
  glm::vec3 out = path.GetPoint((i + 1) % n) - a;
  EXPECT_NEAR(glm::dot(glm::normalize(in), glm::normalize(out)), -1.0f, 1e-4f) << "anchor " << anchor;
}

TEST(BezierPath, OpenPathLayoutAndSmoothAutomaticHandles) {
  BezierPath path({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {10, 5, 30}});
  EXPECT_EQ(path.NumPoints(), 10);
  EXPECT_EQ(path.NumSegments(), 3);
  EXPECT_EQ(path.NumAnchorPoints(), 4);
  ExpectNear(path.GetAnchorPoint(3), {10, 5, 30});
  ExpectNear(path.GetPoint(path.NumPoints() - 1), {10, 5, 30});
  ExpectSmoothAt(path, 1);
  ExpectSmoothAt(path, 2);
  auto segment = path.GetPointsInSegment(1);
  ExpectNear(segment[0], {0, 0, 10});
  ExpectNear(segment[3], {10, 0, 20});
}

TEST(BezierPath, TwoAnchorsMakeAStraightLine) {
  BezierPath path({{0, 0, 0}, {0, 0, 9}});
  // With nothing to bend around, the handles split the line into thirds: 9 / 3 = 3, then 6.
  ExpectNear(path.GetPoint(1), {0, 0, 3});
  ExpectNear(path.GetPoint(2), {0, 0, 6});
}

TEST(BezierPath, ClosingAndOpeningKeepsAnchorsAndSmoothness) {
  BezierPath path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  path.SetIsClosed(true);
  // Closing adds two handles, from 10 points to 12, and does not repeat the first anchor.
  EXPECT_EQ(path.NumPoints(), 12);
  EXPECT_EQ(path.NumSegments(), 4);
  ExpectNear(path.GetPointsInSegment(3)[3], {0, 0, 0});
  for (int a = 0; a < 4; ++a) ExpectSmoothAt(path, a);
  path.SetIsClosed(false);
  // Opening the path again takes those two handles away and leaves the four anchors.
  EXPECT_EQ(path.NumPoints(), 10);
  EXPECT_EQ(path.AnchorPoints().size(), 4u);
}

TEST(BezierPath, ExplicitHandlesAreOffsetsFromTheirAnchor) {
  BezierPath path = BezierPath::WithHandles(
      {{{0, 0, 0}, {0, 0, 0}, {0, 0, 2}}, {{5, 0, 5}, {-2, 0, 0}, {2, 0, 0}}, {{5, 0, 10}, {0, 0, -1}, {}}});
  EXPECT_EQ(path.Mode(), BezierPath::ControlMode::Free);
  ExpectNear(path.GetPoint(1), {0, 0, 2});
  // Each entry lists position, incoming offset and outgoing offset: (5, 0, 5) + (-2, 0, 0) = (3,
  // 0, 5).
  ExpectNear(path.GetPoint(2), {3, 0, 5});
  ExpectNear(path.GetPoint(4), {7, 0, 5});
  ExpectNear(path.GetPoint(5), {5, 0, 9});
  ExpectNear(path.GetPoint(6), {5, 0, 10});
}

TEST(BezierPath, EditingMovesHandlesWithAnchors) {
  BezierPath path = BezierPath::WithHandles(
      {{{0, 0, 0}, {}, {0, 0, 2}}, {{0, 0, 10}, {0, 0, -2}, {}}});
  path.MoveAnchor(1, {1, 0, 10});
  // The handle was at (0, 0, 8) and moves by the same +1 in x as its anchor.
  ExpectNear(path.GetPoint(2), {1, 0, 8});
  path.AddAnchor({1, 0, 20});
  EXPECT_EQ(path.NumAnchorPoints(), 3);
  // Anchor 1 was the end and had no outgoing handle; the one added with the new segment must line
  // up with the incoming one.
  ExpectSmoothAt(path, 1);
  path.SetControlPoint(1, {0, 1, 2});
  ExpectNear(path.GetPoint(1), {0, 1, 2});
}

TEST(BezierPath, PlanarSpaceFlattensOntoTheGround) {
  BezierPath path({{0, 3, 0}, {0, -2, 10}, {5, 1, 20}}, false, PathSpace::Xz);
  // Exact comparison: heights are set to zero, not just brought close to it.
  for (int i = 0; i < path.NumPoints(); ++i) EXPECT_EQ(path.GetPoint(i).y, 0.0f);
}

TEST(BezierPath, FewerThanTwoAnchorsAreRejected) {
  EXPECT_THROW(BezierPath({{0, 0, 0}}), std::invalid_argument);
}

}  // namespace
}  // namespace tr
