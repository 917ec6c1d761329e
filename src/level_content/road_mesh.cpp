#include "level_content/road_mesh.h"

#include <algorithm>

#include "level_content/road_mesh_sweep.h"

namespace tr {

float RoadFaceShade(const glm::vec2& a, const glm::vec2& b) {
  glm::vec2 along = b - a;
  // Faces are seen from the right of the walk a -> b (profile x right, y up).
  glm::vec2 outward = glm::length(along) > 1e-6f ? glm::normalize(glm::vec2(along.y, -along.x)) : glm::vec2(0, 1);
  if (outward.y < -0.5f) return 0.35f;                     // underside
  if (outward.y < 0.5f) return 0.6f;                       // sides and kerb faces
  return std::min(a.y, b.y) > 0.05f ? 1.0f : 0.85f;       // kerb tops stand out of the deck
}

MeshData BuildRoadMesh(const VertexPath& path, std::span<const glm::vec2> pattern,
                       std::span<const int> capScheme, bool flattenSurface) {
  MeshData mesh = SweepRoadMesh(path, pattern, capScheme, flattenSurface);
  const std::size_t n = pattern.size();
  const std::size_t N = static_cast<std::size_t>(path.NumPoints());
  mesh.colors.assign(mesh.vertices.size(), glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
  // Quad j takes its left edge from the first vertex set and its right edge from the second,
  // so both sets can carry the colour of their own face.
  for (std::size_t j = 0; j + 1 < n; ++j) {
    float shade = RoadFaceShade(pattern[j], pattern[j + 1]);
    glm::vec4 colour(shade, shade, shade, 1.0f);
    for (std::size_t i = 0; i < N; ++i) {
      mesh.colors[i * n + j] = colour;
      mesh.colors[N * n + i * n + j + 1] = colour;
    }
  }
  for (std::size_t j = 0; j < n && 2 * N * n + j < mesh.colors.size(); ++j)
    mesh.colors[2 * N * n + j] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);  // the start cap
  return mesh;
}

}  // namespace tr
