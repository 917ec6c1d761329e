/*
 * Sweeps small cross-sections along short paths and checks the vertex order, triangle indices,
 * normals and start cap that SweepRoadMesh produces. With n profile points and N path points, the
 * vertices are two sets of N * n, then a ring of n for the cap, then n spares. Most expectations
 * are worked out from that layout by hand. The last test sweeps the authored profile files instead
 * and judges them by geometry, as their point counts may differ.
 */
#include "level_content/road_mesh_sweep.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "level_content/road_profile.h"
#include "platform/core/log.h"

namespace tr {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_LT(glm::distance(a, b), eps) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                      << b.x << ", " << b.y << ", " << b.z << ")";
}

// t is the position of a triangle's first index, so callers step by three. The direction follows
// the winding order, which is how the tests tell a face turned up from one turned down. A triangle
// without area gives NaN, and comparisons with NaN fail.
glm::vec3 FaceNormal(const MeshData& mesh, std::size_t t) {
  const auto& v = mesh.vertices;
  const auto& i = mesh.triangles;
  return glm::normalize(glm::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]));
}

// Straight along +z with vertices at z = 0, 5 and 10; a flat three-point deck listed right to left.
class RoadMeshSweepTest : public ::testing::Test {
 protected:
  VertexPath path{BezierPath({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}})};
  std::vector<glm::vec2> deck{{1, 0}, {0, 0.5f}, {-1, 0}};
  // Cap entries count from the start of the cap ring, not from the start of the mesh.
  std::vector<int> cap{0, 2, 1};
};

TEST_F(RoadMeshSweepTest, VertexLayoutOfTheTwoSetsCapRingAndSpares) {
  ASSERT_EQ(path.NumPoints(), 3);
  const std::uint32_t n = 3, N = 3;
  MeshData mesh = SweepRoadMesh(path, deck, cap, false);
  // With n = N = 3 this is 24: the first set at 0..8, the second at 9..17, the ring at 18..20 and
  // the spares at 21..23.
  ASSERT_EQ(mesh.vertices.size(), 2 * n * (N + 1));
  for (std::uint32_t i = 0; i < N; ++i) {
    for (std::uint32_t j = 0; j < n; ++j) {
      glm::vec3 expected(deck[j].x, deck[j].y, 5.0f * static_cast<float>(i));
      ExpectNear(mesh.vertices[i * n + j], expected);
      ExpectNear(mesh.vertices[N * n + i * n + j], expected);
    }
  }
  for (std::uint32_t j = 0; j < n; ++j) {
    // The ring repeats the first cross-section, giving the cap its own vertices and so its own
    // normals; the spares stay at the origin.
    EXPECT_EQ(mesh.vertices[2 * N * n + j], mesh.vertices[j]);
    EXPECT_EQ(mesh.vertices[2 * N * n + n + j], glm::vec3(0));
  }
  EXPECT_EQ(mesh.normals.size(), mesh.vertices.size());
}

TEST_F(RoadMeshSweepTest, QuadsJoinTheSetsAndTheCapClosesTheStart) {
  MeshData mesh = SweepRoadMesh(path, deck, cap, false);
  // (N - 1) strips of (n - 1) quads, then the cap.
  ASSERT_EQ(mesh.triangles.size(), 2u * 2 * 6 + 3);
  std::vector<std::uint32_t> firstQuad(mesh.triangles.begin(), mesh.triangles.begin() + 6);
  // Each quad takes point j from the first set and point j + 1 from the second. Here 0 and 3 are
  // point 0 of sections 0 and 1, while 10 = 9 + 1 and 13 = 9 + 3 + 1 are point 1 of the same
  // sections.
  EXPECT_EQ(firstQuad, (std::vector<std::uint32_t>{0, 10, 3, 10, 13, 3}));
  std::vector<std::uint32_t> capTriangle(mesh.triangles.end() - 3, mesh.triangles.end());
  // The ring starts at 2 * N * n = 18, so the cap {0, 2, 1} becomes {18, 20, 19}.
  EXPECT_EQ(capTriangle, (std::vector<std::uint32_t>{18, 20, 19}));
  // A deck listed right to left faces up; the cap faces back along the road.
  for (std::size_t t = 0; t + 3 < mesh.triangles.size(); t += 3) EXPECT_GT(FaceNormal(mesh, t).y, 0.4f);
  ExpectNear(FaceNormal(mesh, mesh.triangles.size() - 3), {0, 0, -1});
  // The ridge of the middle cross-section: its first-set copy takes the left slope only,
  // its second-set copy the right slope only, so the corner stays hard.
  ExpectNear(mesh.normals[4], glm::normalize(glm::vec3(-0.5f, 1, 0)), 1e-3f);
  // Section 1, point 1 is index 1 * 3 + 1 = 4 in the first set and 9 + 4 = 13 in the second.
  ExpectNear(mesh.normals[13], glm::normalize(glm::vec3(0.5f, 1, 0)), 1e-3f);
}

TEST(RoadMeshSweep, ClosedLoopAddsTheStripBackToTheStart) {
  VertexPath loop(BezierPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true, PathSpace::Xz));
  std::vector<glm::vec2> deck{{1, 0}, {-1, 0}};
  MeshData mesh = SweepRoadMesh(loop, deck, {}, false);
  const std::uint32_t n = 2, N = static_cast<std::uint32_t>(loop.NumPoints());
  // A loop has N strips where an open road has N - 1; two profile points give one quad, or six
  // indices, per strip.
  ASSERT_EQ(mesh.triangles.size(), 6u * N);
  std::vector<std::uint32_t> closing(mesh.triangles.end() - 6, mesh.triangles.end());
  std::uint32_t i = N - 1;
  // The closing strip needs no wrap-around. For section N the usual formulas give N * n, the start
  // of the second set, and 2 * N * n + 1, in the cap ring. Both hold copies of section 0, so the
  // ring is needed even when there is no cap.
  EXPECT_EQ(closing, (std::vector<std::uint32_t>{i * n, N * n + i * n + 1, N * n, N * n + i * n + 1,
                                                 2 * N * n + 1, N * n}));
  ExpectNear(mesh.vertices[N * n], mesh.vertices[0]);
  ExpectNear(mesh.vertices[2 * N * n + 1], mesh.vertices[1]);
}

TEST(RoadMeshSweep, OnePointProfileHasOnlyTheCap) {
  VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}));
  std::vector<glm::vec2> point{{0, 1}};
  std::vector<int> cap{0, 1, 0};
  MeshData mesh = SweepRoadMesh(path, point, cap, false);
  // Three path points and one profile point: 2 * 3 for the sets, one for the ring and one spare.
  EXPECT_EQ(mesh.vertices.size(), 8u);
  // A single point makes no quads. Cap index 1 reaches the spare vertex, so {0, 1, 0} becomes {6,
  // 7, 6}.
  EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{6, 7, 6}));
  EXPECT_TRUE(SweepRoadMesh(path, {}, {}, false).vertices.empty());
}

TEST(RoadMeshSweep, CapThatDoesNotFitIsLeftOutWithAnError) {
  VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 10}}));
  std::vector<glm::vec2> deck{{1, 0}, {-1, 0}};
  std::vector<int> cap{0, 1, 4};
  std::size_t mark = Log::Mark();
  MeshData mesh = SweepRoadMesh(path, deck, cap, false);
  // Two profile points allow cap indices 0..3, ring and spares together. One bad index drops the
  // whole cap, yet the single road quad is still built.
  EXPECT_EQ(mesh.triangles.size(), 6u);
  EXPECT_TRUE(Log::Contains("[Road] start cap left out: capScheme[2]: 4 is outside 0..3", mark));
}

TEST(RoadMeshSweep, FlattenSurfaceKeepsTheGlobalUpOn3DPaths) {
  VertexPath ramp(BezierPath({{0, 0, 0}, {0, 5, 10}}));
  // The post starts on the path at the origin and is one unit high, so vertex 1 is directly the up
  // direction used by the sweep.
  std::vector<glm::vec2> post{{0, 0}, {0, 1}};
  glm::vec3 tilted = glm::normalize(glm::vec3(0, 10, -5));  // cross(tangent, right) on the slope
  ExpectNear(SweepRoadMesh(ramp, post, {}, false).vertices[1], tilted);
  ExpectNear(SweepRoadMesh(ramp, post, {}, true).vertices[1], {0, 1, 0});
  // A flattened road keeps its full width on the slope.
  std::vector<glm::vec2> deck{{1, 0}, {-1, 0}};
  MeshData flat = SweepRoadMesh(ramp, deck, {}, true);
  EXPECT_NEAR(glm::distance(flat.vertices[0], flat.vertices[1]), 2.0f, 1e-4f);
}

// The authored profiles: they load, their deck faces up and their cap faces back.
TEST(RoadMeshSweep, AuthoredProfilesSweepIntoClosedRoads) {
  VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 20}}));
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TWINROAD_ASSET_DIR "/road_profiles")) {
    SCOPED_TRACE(entry.path().string());
    std::string error;
    auto profile = RoadProfile::Load(entry.path(), error);
    ASSERT_TRUE(profile) << error;
    ++found;
    MeshData mesh = SweepRoadMesh(path, profile->pattern, profile->capScheme, false);
    // Cap indices come last, so everything before them belongs to the road surface.
    std::size_t roadTriangles = mesh.triangles.size() - profile->capScheme.size();
    float topY = -1e9f, topNormalY = 0;
    for (std::size_t t = 0; t < roadTriangles; t += 3) {
      // The sum of the three heights ranks triangles like their average height, which makes the
      // highest one the deck.
      float y = mesh.vertices[mesh.triangles[t]].y + mesh.vertices[mesh.triangles[t + 1]].y +
                mesh.vertices[mesh.triangles[t + 2]].y;
      if (y > topY) topY = y, topNormalY = FaceNormal(mesh, t).y;
    }
    EXPECT_GT(topNormalY, 0.9f);
    float capArea = 0;
    for (std::size_t t = roadTriangles; t < mesh.triangles.size(); t += 3) {
      EXPECT_LT(FaceNormal(mesh, t).z, -0.99f);
      const auto& v = mesh.vertices;
      capArea += 0.5f * glm::length(glm::cross(v[mesh.triangles[t + 1]] - v[mesh.triangles[t]],
                                               v[mesh.triangles[t + 2]] - v[mesh.triangles[t]]));
    }
    // Also fails for a profile with an empty cap, where the loop above has nothing to check.
    EXPECT_GT(capArea, 0.0f);
  }
  // Guards against an empty directory, and has to be updated when a profile is added or removed.
  EXPECT_EQ(found, 3);
}

}  // namespace
}  // namespace tr
