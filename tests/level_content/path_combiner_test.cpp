/*
 * Checks the class that joins separate paths into one road measured by a single running distance.
 * The tests go from distance to position and orientation, and from a point in space back to the
 * nearest path and distance. The paths are set apart sideways, so picking the wrong one at a joint
 * gives a clearly different position. Distances outside the road, rounding at joints and an empty
 * road are covered too.
 */
#include "level_content/path_combiner.h"

#include <gtest/gtest.h>

#include "platform/math/rotation.h"

namespace tr {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_LT(glm::distance(a, b), eps) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                      << b.x << ", " << b.y << ", " << b.z << ")";
}

// Three straight pieces along +z, side by side at x = 0, 100 and 200 so that each end is
// told apart from the next start: z 0..10, 10..30 and 30..35.
class PathCombinerTest : public ::testing::Test {
 protected:
  VertexPath first{BezierPath({{0, 0, 0}, {0, 0, 10}})};
  VertexPath second{BezierPath({{100, 0, 10}, {100, 0, 30}})};
  VertexPath third{BezierPath({{200, 0, 30}, {200, 0, 35}})};
  // Members are initialised in declaration order, so the paths must come before this list of their
  // addresses, and the list before the combiner built from it.
  std::vector<const VertexPath*> paths{&first, &second, &third};
  PathCombiner combiner{paths};
};

TEST_F(PathCombinerTest, OffsetsAndTotal) {
  EXPECT_FLOAT_EQ(combiner.TotalDistance(), 35);
  // Segment numbers outside the road are clamped: -1 gives 0, and 9 gives the full length of 35.
  const std::pair<int, float> cases[] = {{-1, 0}, {0, 0}, {1, 10}, {2, 30}, {3, 35}, {9, 35}};
  for (auto [segment, offset] : cases) EXPECT_FLOAT_EQ(combiner.GetOffsetBefore(segment), offset) << segment;
}

TEST_F(PathCombinerTest, PointAtTotalDistance) {
  struct Case {
    float distance;
    glm::vec3 position;
  };
  // Distance 32 lies 2 past the offset 30 of the last path, so z is 32. Past the end, 37 - 30 = 7
  // wraps on that path's length of 5 to 2, again z 32. Before the start, -2 wraps on a length of
  // 10 to 8.
  const Case cases[] = {
      {0, {0, 0, 0}},        {5, {0, 0, 5}},        {10, {0, 0, 10}},  // the end of path 0, not path 1
      {10.5f, {100, 0, 10.5f}}, {30, {100, 0, 30}}, {32, {200, 0, 32}},
      {-2, {0, 0, 8}},       // before the road: path 0, looped
      {37, {200, 0, 32}},    // past the road: the last path, looped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    PathPoint point = combiner.GetPoint(c.distance);
    ExpectNear(point.position, c.position);
    ExpectNear(point.RoadRotation() * glm::vec3(0, 1, 0), {0, 1, 0});
    ExpectNear(point.rotation * glm::vec3(0, 0, 1), {0, 0, 1});
  }
}

TEST(PathCombiner, EachPathEndIsTakenOnThatPathDespiteRounding) {
  std::vector<VertexPath> owned;
  for (int i = 0; i < 12; ++i) {
    float x = 50.0f * static_cast<float>(i);
    // Lengths such as 3.47 have no exact binary form, so the summed offsets carry rounding errors.
    // A slip onto the next path would be 50 units off in x.
    owned.emplace_back(BezierPath({{x, 0, 0}, {x, 0, 3.1f + 0.37f * static_cast<float>(i)}}));
  }
  std::vector<const VertexPath*> paths;
  // Addresses are taken only once the vector is full, because growing it would move the paths and
  // leave the pointers dangling.
  for (const VertexPath& p : owned) paths.push_back(&p);
  PathCombiner combiner(paths);
  float end = 0;
  for (std::size_t i = 0; i < owned.size(); ++i) {
    end += owned[i].Length();
    // The offset before segment i + 1 is the end of path i, so the result must match that path's
    // last point.
    ExpectNear(combiner.GetPoint(combiner.GetOffsetBefore(static_cast<int>(i) + 1)).position,
               owned[i].GetPoint(owned[i].NumPoints() - 1));
  }
  EXPECT_NEAR(combiner.TotalDistance(), end, 1e-3f);
}

TEST_F(PathCombinerTest, NearIndexAndDistance) {
  struct Case {
    glm::vec3 point;
    int index;
    float distance;
  };
  // Distances count from the start of the whole road: z 20 on the second path is 10 + 10 = 20. A
  // point beyond the end is held at the total, 35.
  const Case cases[] = {
      {{3, 1, 4}, 0, 4},
      {{100, 3, 20}, 1, 20},
      {{210, 0, 40}, 2, 35},
      {{50, 0, 10}, 1, 10},  // as near to the end of path 0 as to the start of path 1: the later wins
  };
  for (const Case& c : cases) {
    EXPECT_EQ(combiner.GetNearIndex(c.point), c.index) << c.point.x;
    EXPECT_NEAR(combiner.GetNearDistance(c.point), c.distance, 1e-3f) << c.point.x;
  }
}

TEST(PathCombiner, RoadFrameFollowsTheRoadRound) {
  // Heading +x, the road's right is -z.
  VertexPath east(BezierPath({{0, 0, 0}, {10, 0, 0}}));
  const VertexPath* paths[] = {&east};
  PathPoint point = PathCombiner(paths).GetPoint(4);
  glm::quat frame = point.RoadRotation();
  // The right side is up crossed with forward, so turning the heading from +z to +x turns it from
  // +x to -z.
  ExpectNear(frame * glm::vec3(1, 0, 0), {0, 0, -1});
  ExpectNear(frame * glm::vec3(0, 1, 0), {0, 1, 0});
  ExpectNear(frame * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(PathCombiner, EmptyRoadAnswersWithItsStart) {
  // With no paths, the queries below return zero instead of reading from an empty list.
  PathCombiner combiner(std::span<const VertexPath* const>{});
  EXPECT_EQ(combiner.TotalDistance(), 0);
  EXPECT_EQ(combiner.GetNearIndex({1, 2, 3}), 0);
  EXPECT_EQ(combiner.GetNearDistance({1, 2, 3}), 0);
  EXPECT_EQ(combiner.GetPoint(5).position, glm::vec3(0));
}

}  // namespace
}  // namespace tr
