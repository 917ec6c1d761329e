/*
 * Tests the generated meshes through geometric properties instead of stored vertex lists. Closed
 * shapes go through one shared loop over winding and array sizes, while the cube, rounded cube,
 * ring and quad also get checks on size, bounds and texture direction. Each mesh is built on the
 * spot, so the tests share no state and need no engine.
 */
#include <gtest/gtest.h>

#include "platform/render/mesh_builder.h"

namespace tr {
namespace {

struct Shape {
  const char* name;
  MeshData mesh;
  // A point within the solid that outward is measured from. The spike's is raised to y = 0.2, the
  // others use the origin.
  glm::vec3 inside;
};

// Clockwise seen from outside: the triangle's normal by our winding points away from the inside.
TEST(MeshBuilderTest, ClosedShapesFaceOutwardAndIndexTheirVertices) {
  std::vector<Shape> shapes = {{"cube", MeshBuilder::Cube(), {0, 0, 0}},
                               {"rounded cube", MeshBuilder::RoundedCube(), {0, 0, 0}},
                               {"sphere", MeshBuilder::Sphere(), {0, 0, 0}},
                               {"cylinder", MeshBuilder::Cylinder(), {0, 0, 0}},
                               {"spike", MeshBuilder::Spike(), {0, 0.2f, 0}}};
  for (const Shape& shape : shapes) {
    const MeshData& m = shape.mesh;
    // Stops here on an empty mesh, since the triangle loop would then run zero times and pass.
    ASSERT_FALSE(m.Empty()) << shape.name;
    ASSERT_EQ(m.normals.size(), m.vertices.size()) << shape.name;
    ASSERT_EQ(m.uvs.size(), m.vertices.size()) << shape.name;
    for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
      glm::vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
      // The length of this cross product is twice the triangle's area, so a collapsed triangle
      // gives nearly zero and has no direction to test.
      glm::vec3 face = glm::cross(b - a, c - a);
      if (glm::length(face) < 1e-9f) continue;  // sphere poles
      EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f - shape.inside), 0.0f) << shape.name << " triangle " << t / 3;
    }
  }
}

TEST(MeshBuilderTest, CubeFacesShowTheTextureUpright) {
  MeshData cube = MeshBuilder::Cube(2.0f);
  // Six faces with four corners each: corners are not shared, because every face needs its own
  // normal and uvs.
  ASSERT_EQ(cube.vertices.size(), 24u);
  for (std::size_t i = 0; i < cube.vertices.size(); ++i) {
    // An edge of 2 puts the corners at (±1, ±1, ±1), √3 from the centre.
    EXPECT_NEAR(glm::length(glm::abs(cube.vertices[i])), std::sqrt(3.0f), 1e-5f);
    // On the side faces v grows with height.
    if (std::abs(cube.normals[i].y) < 0.5f) {
      EXPECT_EQ(cube.uvs[i].y, cube.vertices[i].y > 0 ? 1.0f : 0.0f);
    }
  }
}

TEST(MeshBuilderTest, RoundedCubeStaysInsideItsBoxAndRingHasAHole) {
  for (const glm::vec3& v : MeshBuilder::RoundedCube(1.0f, 0.2f).vertices)
    EXPECT_LE(std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}), 0.5f + 1e-5f);
  for (const glm::vec3& v : MeshBuilder::Ring(0.4f, 0.5f, 0.1f).vertices) {
    // Radius in the xz plane, so the ring's axis is y.
    float r = std::hypot(v.x, v.z);
    EXPECT_GE(r, 0.4f - 1e-4f);
    EXPECT_LE(r, 0.5f + 1e-4f);
  }
  MeshData quad = MeshBuilder::Quad();
  EXPECT_EQ(quad.triangles.size(), 6u);
  EXPECT_EQ(quad.normals[0], glm::vec3(0, 0, -1));
}

}  // namespace
}  // namespace tr
