/*
 * Builds the two glass pieces of a ring slice as flat-shaded meshes and registers them as assets.
 * Provide calls Sector for the inner and outer piece; Sector lays out top, bottom, curved walls
 * and straight sides through Quad, then has the winding fixed. The origin of a piece is its centre
 * of area, so whoever places it must move it outwards by CentreDistance.
 */
#include "level_flow/finish_shard_mesh.h"

#include <array>
#include <cmath>
#include <memory>

#include "platform/core/asset_database.h"
#include "platform/gfx/mesh.h"
#include "platform/render/mesh_builder.h"

namespace tr {
namespace {

// Straight segments per arc: a 45 degree slice is cut into steps of 11.25 degrees.
constexpr int kArcSteps = 4;

// The template's plate: 8 slices, each an inner and an outer piece.
constexpr float kInner = 0.0f;
// Outer radius of the inner piece and inner radius of the outer one, so the two meet without a
// gap.
constexpr float kMiddle = 0.8f;
constexpr float kOuter = 1.5f;
// Eight slices of 45 degrees close the full circle.
constexpr float kSlice = 45.0f;
constexpr float kThickness = 0.1f;

// Adds four vertices of its own per face, so neighbouring faces share no normals and edges look
// hard. Corners must go around the face, as both triangles share the diagonal from the first to
// the third.
void Quad(MeshData& m, const std::array<glm::vec3, 4>& corners, glm::vec3 normal) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  const std::array<glm::vec2, 4> uv{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
  for (std::size_t i = 0; i < 4; ++i) {
    m.vertices.push_back(corners[i]);
    m.normals.push_back(normal);
    m.uvs.push_back(uv[i]);
  }
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// Distance from the circle's centre to the centroid of a ring sector. For 45 degrees it gives
// about 0.520 for radii 0 to 0.8 and 1.155 for 0.8 to 1.5. The angle must not be 0 and the radii
// must differ, or it divides by zero.
float FinishShardMesh::CentreDistance(float innerRadius, float outerRadius, float degrees) {
  const float half = glm::radians(degrees) * 0.5f;
  const float r0 = innerRadius, r1 = outerRadius;
  return 2.0f / 3.0f * (r1 * r1 * r1 - r0 * r0 * r0) / (r1 * r1 - r0 * r0) * std::sin(half) / half;
}

MeshData FinishShardMesh::Sector(float innerRadius, float outerRadius, float degrees, float thickness) {
  MeshData m;
  const float half = glm::radians(degrees) * 0.5f;
  const float centre = CentreDistance(innerRadius, outerRadius, degrees);
  const float h = thickness * 0.5f;
  auto at = [&](float radius, float angle, float y) {
    // Angles run from +z towards +x, so the slice is symmetric about z; subtracting centre puts
    // the centroid at the origin.
    return glm::vec3(radius * std::sin(angle), y, radius * std::cos(angle) - centre);
  };
  for (int i = 0; i < kArcSteps; ++i) {
    const float a0 = -half + 2.0f * half * static_cast<float>(i) / kArcSteps;
    const float a1 = -half + 2.0f * half * static_cast<float>(i + 1) / kArcSteps;
    const float mid = 0.5f * (a0 + a1);
    // With an inner radius of 0 the first and last corners coincide, so the second triangle of
    // these quads has no area and the first one covers the wedge.
    for (float y : {h, -h})
      Quad(m, {at(innerRadius, a0, y), at(outerRadius, a0, y), at(outerRadius, a1, y), at(innerRadius, a1, y)},
           {0, y > 0 ? 1.0f : -1.0f, 0});
    // One normal from the middle of the step, so the curved wall is shaded in flat facets.
    Quad(m, {at(outerRadius, a0, -h), at(outerRadius, a1, -h), at(outerRadius, a1, h), at(outerRadius, a0, h)},
         {std::sin(mid), 0, std::cos(mid)});
    // At radius 0 the inner wall would shrink to a line, so it is left out: the inner piece has 14
    // quads, the outer one 18.
    if (innerRadius > 0.0f)
      Quad(m, {at(innerRadius, a0, -h), at(innerRadius, a1, -h), at(innerRadius, a1, h), at(innerRadius, a0, h)},
           {-std::sin(mid), 0, -std::cos(mid)});
  }
  for (float side : {-1.0f, 1.0f}) {
    const float a = side * half;
    // Perpendicular to the cut and pointing out of the slice; side flips it for the opposite cut.
    const glm::vec3 normal(side * std::cos(a), 0, -side * std::sin(a));
    Quad(m, {at(innerRadius, a, -h), at(outerRadius, a, -h), at(outerRadius, a, h), at(innerRadius, a, h)}, normal);
  }
  // Needed after the last quad: top and bottom use the same corner order with opposite normals, so
  // one order cannot suit both.
  MeshBuilder::FixWinding(m);
  return m;
}

// Must run before these two asset paths are looked up.
void FinishShardMesh::Provide() {
  AssetDatabase::Provide("meshes/glass_shard_inner",
                         std::make_shared<Mesh>(Sector(kInner, kMiddle, kSlice, kThickness)));
  AssetDatabase::Provide("meshes/glass_shard_outer",
                         std::make_shared<Mesh>(Sector(kMiddle, kOuter, kSlice, kThickness)));
}

}  // namespace tr
