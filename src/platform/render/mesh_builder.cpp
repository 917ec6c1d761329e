/*
 * Builds the vertex, normal, uv and index arrays of simple solids from formulas. Curved shapes and
 * the quad describe a surface as a function of u and v and let AddGrid sample it; cubes lay one
 * grid per face, and the spike is put together by hand. Each shape appends its parts to one
 * MeshData, offsetting indices by the vertices already there, and ends in FixWinding, so the order
 * in which a part lists its corners does not matter as long as its normals point outwards.
 */
#include "platform/render/mesh_builder.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/core/asset_database.h"

namespace tr {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Keeps the three arrays parallel: one index must address position, normal and uv alike, and
// FixWinding reads normals by vertex index.
void AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
}

// A grid of (nu + 1) x (nv + 1) vertices over the surface f(u, v), u and v in 0..1.
void AddGrid(MeshData& m, int nu, int nv, const std::function<void(float, float, glm::vec3&, glm::vec3&)>& f,
             glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1}) {
  // Indices start after the vertices already in the mesh, so several grids can share one MeshData.
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i) {
      // Both counts must be at least 1, as they divide here. A surface closed in u gets its seam
      // column twice, at u = 0 and u = 1, with equal positions but different uvs; 24 slices make
      // 25 columns.
      float u = static_cast<float>(i) / static_cast<float>(nu);
      float v = static_cast<float>(j) / static_cast<float>(nv);
      glm::vec3 p, n;
      f(u, v, p, n);
      AddVertex(m, p, n, uvMin + (uvMax - uvMin) * glm::vec2(u, v));
    }
  auto row = static_cast<std::uint32_t>(nu + 1);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      // a is the cell's corner at the lower u and v, and a + row the one above it in v. Both
      // triangles share the diagonal from a to a + row + 1.
      std::uint32_t a = base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      m.triangles.insert(m.triangles.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
    }
}

struct Face {
  glm::vec3 normal, up;
};
// Seen from outside each face: right = cross(normal, up) in our left-handed space.
const Face kCubeFaces[6] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                            {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};

// Grid lines across a face: `segments` steps round each bevel, one flat cell between them.
std::vector<float> FaceLines(float size, int segments, float radius) {
  float h = 0.5f * size;
  if (radius <= 0.0f || segments <= 0) return {-h, h};
  std::vector<float> lines;
  // Cosine spacing crowds the lines towards the edge, where the bevel turns fastest. Size 1,
  // radius 0.12 and 2 segments give -0.5, -0.465, -0.38, and the mirrored loop below adds 0.38,
  // 0.465, 0.5.
  for (int k = 0; k <= segments; ++k)
    lines.push_back(-h + radius * (1.0f - std::cos(0.5f * kPi * static_cast<float>(k) / static_cast<float>(segments))));
  for (int k = segments; k >= 0; --k) lines.push_back(-lines[static_cast<std::size_t>(k)]);
  return lines;
}

// Faces share no vertices, so each keeps its own uvs and, without a radius, its own flat normal. A
// plain cube has 4 vertices per face, 24 in all; the default rounded one has 6 lines, so 36 per
// face and 216 in all. size must be positive, since the uvs divide by it.
MeshData CubeGrid(float size, int segments, float radius) {
  MeshData m;
  float h = 0.5f * size;
  float inner = h - radius;
  std::vector<float> lines = FaceLines(size, segments, radius);
  auto n = static_cast<std::uint32_t>(lines.size());
  for (const Face& face : kCubeFaces) {
    // For the -z face, cross((0, 0, -1), (0, 1, 0)) is (1, 0, 0): a viewer looking along +z has +x
    // on the right.
    glm::vec3 right = glm::cross(face.normal, face.up);
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (float y : lines)
      for (float x : lines) {
        glm::vec3 flat = face.normal * h + right * x + face.up * y;
        glm::vec2 uv(x / size + 0.5f, y / size + 0.5f);  // linear across the face: the number stays square
        if (radius <= 0.0f) {
          AddVertex(m, flat, face.normal, uv);
          continue;
        }
        // The rounded cube is an inner box swollen by radius: clamping finds the nearest point of
        // that box, and the vertex sits radius away from it. In the flat middle only the normal's
        // axis differs, so the point stays on the face; near edges and corners it bends into a
        // cylinder or sphere. The difference is at least radius along the face normal, so
        // normalize does not get a zero vector.
        glm::vec3 core = glm::clamp(flat, glm::vec3(-inner), glm::vec3(inner));
        glm::vec3 normal = glm::normalize(flat - core);
        AddVertex(m, core + normal * radius, normal, uv);
      }
    for (std::uint32_t j = 0; j + 1 < n; ++j)
      for (std::uint32_t i = 0; i + 1 < n; ++i) {
        std::uint32_t a = base + j * n + i;
        m.triangles.insert(m.triangles.end(), {a, a + n, a + n + 1, a, a + n + 1, a + 1});
      }
  }
  MeshBuilder::FixWinding(m);
  return m;
}

// The mesh carries the same path it is filed under, and the database is handed a shared pointer to
// it.
void Provide(const char* path, MeshData data) {
  auto mesh = std::make_shared<Mesh>(std::move(data));
  mesh->SetPath(path);
  AssetDatabase::Provide(path, mesh);
}
}  // namespace

// Without a radius FaceLines returns just the two outer lines, so the segment count is not used.
MeshData MeshBuilder::Cube(float size) { return CubeGrid(size, 0, 0.0f); }

// The radius stops at half the size, where the inner box shrinks to a point and the cube becomes a
// ball. A radius of 0 gives the plain cube.
MeshData MeshBuilder::RoundedCube(float size, float radius, int segments) {
  return CubeGrid(size, std::max(segments, 1), std::clamp(radius, 0.0f, 0.5f * size));
}

MeshData MeshBuilder::Sphere(float radius, int slices, int stacks) {
  MeshData m;
  AddGrid(m, slices, stacks, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
    // v runs from the south pole to the north pole, and u = 0 faces -z. The first and last rows
    // shrink to a point, so one triangle of each cell there has practically no area.
    float theta = v * kPi - 0.5f * kPi;
    float phi = u * 2.0f * kPi;
    n = {std::cos(theta) * std::sin(phi), std::sin(theta), -std::cos(theta) * std::cos(phi)};
    p = n * radius;
  });
  FixWinding(m);
  return m;
}

MeshData MeshBuilder::Cylinder(float radius, float height, int slices) {
  MeshData m;
  float h = 0.5f * height;
  AddGrid(m, slices, 1, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
    float phi = u * 2.0f * kPi;
    n = {std::sin(phi), 0.0f, -std::cos(phi)};
    p = n * radius + glm::vec3(0, (v - 0.5f) * height, 0);
  });
  for (float side : {1.0f, -1.0f}) {
    // Each cap is a disc: v = 0 puts the whole row at the centre and v = 1 on the rim. It has its
    // own rim vertices, because the wall's normals point sideways and sharing them would smooth
    // the edge.
    AddGrid(m, slices, 1, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
      float phi = u * 2.0f * kPi;
      p = glm::vec3(std::sin(phi), 0.0f, -std::cos(phi)) * (radius * v) + glm::vec3(0, side * h, 0);
      n = {0, side, 0};
    });
  }
  FixWinding(m);
  return m;
}

MeshData MeshBuilder::Ring(float innerRadius, float outerRadius, float height, int slices) {
  MeshData m;
  float h = 0.5f * height;
  // One pass makes the outer wall and the top, the other the inner wall and the bottom. On the
  // inner wall the factor side turns the normal towards the axis, which is outwards for the solid.
  for (float side : {1.0f, -1.0f}) {
    AddGrid(m, slices, 1, [&](float u, float v, glm::vec3& p, glm::vec3& n) {  // walls
      float phi = u * 2.0f * kPi;
      glm::vec3 radial(std::sin(phi), 0.0f, -std::cos(phi));
      p = radial * (side > 0 ? outerRadius : innerRadius) + glm::vec3(0, (v - 0.5f) * height, 0);
      n = radial * side;
    });
    AddGrid(m, slices, 1, [&](float u, float v, glm::vec3& p, glm::vec3& n) {  // top and bottom
      float phi = u * 2.0f * kPi;
      glm::vec3 radial(std::sin(phi), 0.0f, -std::cos(phi));
      p = radial * (innerRadius + (outerRadius - innerRadius) * v) + glm::vec3(0, side * h, 0);
      n = {0, side, 0};
    });
  }
  FixWinding(m);
  return m;
}

MeshData MeshBuilder::Quad(float size) {
  MeshData m;
  AddGrid(m, 1, 1, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
    p = {(u - 0.5f) * size, (v - 0.5f) * size, 0.0f};
    n = {0, 0, -1};
  });
  FixWinding(m);
  return m;
}

MeshData MeshBuilder::Spike(float base, float height) {
  MeshData m;
  float b = 0.5f * base;
  glm::vec3 apex(0, height, 0);
  glm::vec3 corners[4] = {{-b, 0, -b}, {b, 0, -b}, {b, 0, b}, {-b, 0, b}};
  for (int i = 0; i < 4; ++i) {
    glm::vec3 a = corners[i], c = corners[(i + 1) % 4];
    glm::vec3 n = glm::normalize(glm::cross(c - a, apex - a));
    // The edge midpoint points away from the axis, so a negative dot means the normal looks
    // inwards. For the first side with base and height 1 the cross product is (0, -0.5, 1) and the
    // midpoint (0, 0, -0.5); the dot is negative and the normal is flipped.
    if (glm::dot(n, (a + c) * 0.5f) < 0) n = -n;
    auto s = static_cast<std::uint32_t>(m.vertices.size());
    AddVertex(m, a, n, {0, 0});
    AddVertex(m, apex, n, {0.5f, 1});
    AddVertex(m, c, n, {1, 0});
    m.triangles.insert(m.triangles.end(), {s, s + 1, s + 2});
  }
  auto s = static_cast<std::uint32_t>(m.vertices.size());
  for (const glm::vec3& c : corners) AddVertex(m, c, {0, -1, 0}, {c.x / base + 0.5f, c.z / base + 0.5f});
  m.triangles.insert(m.triangles.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
  FixWinding(m);
  return m;
}

// In left-handed space the cross product of the edges points to the side from which the triangle
// looks clockwise. Where it opposes the summed normals, swapping two corners turns it round. Only
// the sign counts, so neither vector is normalized; a triangle without area gives 0 and stays as
// it is.
void MeshBuilder::FixWinding(MeshData& mesh) {
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    std::uint32_t a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    glm::vec3 face = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    glm::vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, normal) < 0.0f) std::swap(mesh.triangles[t + 1], mesh.triangles[t + 2]);
  }
}

// Uses the default sizes declared in the header.
void MeshBuilder::ProvideBuiltins() {
  Provide("meshes/cube", Cube());
  Provide("meshes/rounded_cube", RoundedCube());
  Provide("meshes/sphere", Sphere());
  Provide("meshes/cylinder", Cylinder());
  Provide("meshes/ring", Ring());
  Provide("meshes/quad", Quad());
  Provide("meshes/spike", Spike());
}

}  // namespace tr
