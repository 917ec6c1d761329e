/*
 * Generates the shop's cube shapes as mesh data and files them in the asset database. Three
 * builders do the work: Superellipsoid bends a cube's six face grids onto a curved surface, Gem
 * joins rings of points with flat facets, and Prism raises a 2D outline into walls and caps. Each
 * appends vertices with their normals and texture coordinates to a MeshData and ends with
 * MeshBuilder::FixWinding. Provide picks the parameters and gives each result its path.
 */
#include "shop/cube_shapes.h"

#include <cmath>
#include <memory>

#include "platform/core/asset_database.h"
#include "platform/gfx/mesh.h"
#include "platform/render/mesh_builder.h"

namespace tr {
namespace {

constexpr float kPi = 3.14159265358979f;

struct Face {
  glm::vec3 normal, up;
};
// The up vector fixes which way the picture stands on each face; its right vector is derived as
// normal cross up, so the front face (0, 0, -1) gets right (1, 0, 0).
const Face kFaces[6] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                        {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};

// Takes the power of the size and puts the sign back, because pow of a negative base with a
// fractional exponent is NaN.
float SignedPow(float v, float e) { return std::copysign(std::pow(std::abs(v), e), v); }

void Add(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
}

// One flat triangle facing away from the centre, its picture projected from above.
void FlatTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, float uvScale = 1.0f) {
  glm::vec3 normal = glm::cross(b - a, c - a);
  // A triangle without area has no direction, and normalizing its zero cross product would give
  // NaN normals.
  if (glm::length(normal) < 1e-9f) return;
  normal = glm::normalize(normal);
  // Outward is judged from the origin, so shapes must be built around it. Only the normal flips
  // here; the index order stays as given.
  if (glm::dot(normal, (a + b + c) / 3.0f) < 0.0f) normal = -normal;
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  // The three corners are never shared with neighbours, which keeps the facet edges sharp. An x of
  // -0.5 to 0.5 maps to 0 to 1 in the picture.
  for (const glm::vec3& p : {a, b, c}) Add(m, p, normal, glm::vec2(p.x, p.z) * uvScale + 0.5f);
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
}

void ProvideMesh(const char* path, MeshData data) {
  auto mesh = std::make_shared<Mesh>(std::move(data));
  mesh->SetPath(path);
  AssetDatabase::Provide(path, mesh);
}

}  // namespace

MeshData CubeShapes::Superellipsoid(float exponent, float halfSize, int cells) {
  MeshData m;
  // Vertices per row, one more than the cells: 12 cells give 13 by 13, or 169 vertices a face.
  // cells must be at least 1, as it is also a divisor.
  auto n = static_cast<std::uint32_t>(cells + 1);
  for (const Face& face : kFaces) {
    glm::vec3 right = glm::cross(face.normal, face.up);
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j <= cells; ++j)
      for (int i = 0; i <= cells; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(cells);
        float v = static_cast<float>(j) / static_cast<float>(cells);
        // Even angles across the face rather than even steps keep the cells alike on the ball.
        float x = std::tan((u - 0.5f) * 0.5f * kPi);
        // The angle runs from -45 to 45 degrees, so the tangent runs from -1 to 1 and neighbouring
        // faces meet exactly at the cube's edges.
        float y = std::tan((v - 0.5f) * 0.5f * kPi);
        glm::vec3 d = glm::normalize(face.normal + right * x + face.up * y);
        float sum = std::pow(std::abs(d.x), exponent) + std::pow(std::abs(d.y), exponent) + std::pow(std::abs(d.z), exponent);
        // Slides the direction along its ray onto the surface. For exponent 1 and the diagonal
        // (0.577, 0.577, 0.577) the sum is 1.732, so each coordinate becomes 0.333 times halfSize;
        // for exponent 2 the sum is 1 and the result is a ball.
        glm::vec3 p = d * std::pow(sum, -1.0f / exponent) * halfSize;
        glm::vec3 q = p / halfSize;
        // The normal follows the gradient of the surface equation. Keep the exponent at 1 or more,
        // since below that a zero coordinate would be raised to a negative power.
        glm::vec3 normal(SignedPow(q.x, exponent - 1.0f), SignedPow(q.y, exponent - 1.0f), SignedPow(q.z, exponent - 1.0f));
        normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : d;
        Add(m, p, normal, {u, v});
      }
    for (std::uint32_t j = 0; j + 1 < n; ++j)
      for (std::uint32_t i = 0; i + 1 < n; ++i) {
        std::uint32_t a = base + j * n + i;
        // Index a is the cell's first corner and a + n the one a row further; the two triangles
        // share the diagonal from a to a + n + 1.
        m.triangles.insert(m.triangles.end(), {a, a + n, a + n + 1, a, a + n + 1, a + 1});
      }
  }
  MeshBuilder::FixWinding(m);
  return m;
}

MeshData CubeShapes::Gem(int sides) {
  MeshData m;
  const float tableY = 0.3f, girdleY = 0.05f, culetY = -0.5f;
  const float tableR = 0.3f, crownR = 0.44f, girdleR = 0.5f;
  const float crownY = 0.2f;
  auto ring = [&](float radius, float y, float phase) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < sides; ++i) {
      float a = 2.0f * kPi * (static_cast<float>(i) + phase) / static_cast<float>(sides);
      points.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
    return points;
  };
  std::vector<glm::vec3> table = ring(tableR, tableY, 0.0f);
  // Half a step of phase puts each crown point between two table points: with 8 sides, at 22.5
  // degrees between 0 and 45.
  std::vector<glm::vec3> crown = ring(crownR, crownY, 0.5f);
  std::vector<glm::vec3> girdle = ring(girdleR, girdleY, 0.0f);
  glm::vec3 top(0.0f, tableY, 0.0f), culet(0.0f, culetY, 0.0f);
  for (int i = 0; i < sides; ++i) {
    auto k = static_cast<std::size_t>(i);
    // Wraps the last side round to the first so the ring closes.
    auto next = static_cast<std::size_t>((i + 1) % sides);
    FlatTriangle(m, top, table[k], table[next]);
    FlatTriangle(m, table[k], crown[k], table[next]);
    FlatTriangle(m, table[k], girdle[k], crown[k]);
    FlatTriangle(m, crown[k], girdle[k], girdle[next]);
    FlatTriangle(m, table[next], crown[k], girdle[next]);
    FlatTriangle(m, girdle[k], culet, girdle[next]);
  }
  MeshBuilder::FixWinding(m);
  return m;
}

MeshData CubeShapes::Prism(const std::vector<glm::vec2>& outline) {
  MeshData m;
  const float h = 0.5f;
  std::size_t count = outline.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The last point joins the first, so the outline must not repeat its start: two equal
    // neighbours would give an edge without a direction.
    glm::vec2 a = outline[i], b = outline[(i + 1) % count];
    glm::vec3 a0(a.x, -h, a.y), b0(b.x, -h, b.y), a1(a.x, h, a.y), b1(b.x, h, b.y);
    glm::vec3 normal = glm::normalize(glm::vec3(b.y - a.y, 0.0f, a.x - b.x));
    if (glm::dot(normal, (a0 + b0) * 0.5f) < 0.0f) normal = -normal;
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    Add(m, a0, normal, {0.0f, 0.0f});
    Add(m, b0, normal, {1.0f, 0.0f});
    Add(m, b1, normal, {1.0f, 1.0f});
    Add(m, a1, normal, {0.0f, 1.0f});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Caps as fans from the centre: the outline may be concave (a star) but is star-shaped.
    FlatTriangle(m, glm::vec3(0.0f, h, 0.0f), a1, b1);
    FlatTriangle(m, glm::vec3(0.0f, -h, 0.0f), b0, a0);
  }
  MeshBuilder::FixWinding(m);
  return m;
}

std::vector<glm::vec2> CubeShapes::RegularOutline(int sides, float radius) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < sides; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
    points.emplace_back(radius * std::cos(a), radius * std::sin(a));
  }
  return points;
}

std::vector<glm::vec2> CubeShapes::StarOutline(int points, float outer, float inner) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < 2 * points; ++i) {
    float radius = i % 2 == 0 ? outer : inner;
    // Corners are half a point's step apart, starting with an outer one at 90 degrees: for 5
    // points they come at 90, 126, 162 and so on, outer and inner in turn.
    float a = kPi * static_cast<float>(i) / static_cast<float>(points) + 0.5f * kPi;
    outline.emplace_back(radius * std::cos(a), radius * std::sin(a));
  }
  return outline;
}

void CubeShapes::Provide() {
  ProvideMesh("meshes/shop/chamfered", MeshBuilder::RoundedCube(1.0f, 0.3f, 1));
  // Exponent 1.5 lies between the octahedron's 1 and the ball's 2, giving a shape between the two.
  ProvideMesh("meshes/shop/bead", Superellipsoid(1.5f));
  ProvideMesh("meshes/shop/wedge", Prism(RegularOutline(3, 0.64f)));
  ProvideMesh("meshes/shop/ball", Superellipsoid(2.0f));
  ProvideMesh("meshes/shop/gem", Gem(8));
  ProvideMesh("meshes/shop/octahedron", Superellipsoid(1.0f, 0.62f, 8));
  ProvideMesh("meshes/shop/hexagon", Prism(RegularOutline(6, 0.55f)));
  ProvideMesh("meshes/shop/star", Prism(StarOutline(5, 0.6f, 0.3f)));
}

}  // namespace tr
