/*
 * Builds the road's vertices, triangles and normals from a path and a cross-section. Each path
 * vertex gives one ring of pattern points, written to both vertex sets; quads then join
 * neighbouring rings, and the cap triangles follow. Normals come last because they are summed from
 * the finished triangles.
 */
#include "level_content/road_mesh_sweep.h"

#include "level_content/road_profile.h"
#include "platform/core/log.h"

namespace tr {
namespace {

// Triangles are clockwise seen from the front, so in our left-handed world a face points
// along cross(b - a, c - a).
void RecomputeNormals(MeshData& mesh) {
  mesh.normals.assign(mesh.vertices.size(), glm::vec3(0));
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    std::uint32_t a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    // Left unnormalised, so larger triangles weigh more in a shared vertex's normal.
    glm::vec3 face = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    mesh.normals[a] += face;
    mesh.normals[b] += face;
    mesh.normals[c] += face;
  }
  for (glm::vec3& n : mesh.normals) {
    float len = glm::length(n);
    // Vertices that no triangle uses, such as the spare ones, keep a zero normal instead of
    // dividing by zero.
    if (len > 1e-12f) n /= len;
  }
}

}  // namespace

MeshData SweepRoadMesh(const VertexPath& path, std::span<const glm::vec2> pattern,
                       std::span<const int> capScheme, bool flattenSurface) {
  MeshData mesh;
  const std::uint32_t n = static_cast<std::uint32_t>(pattern.size());
  const std::uint32_t N = static_cast<std::uint32_t>(path.NumPoints());
  // Also keeps n - 1 below from wrapping around, as n is unsigned.
  if (n == 0) return mesh;

  mesh.vertices.assign(2 * n * (N + 1), glm::vec3(0));
  mesh.triangles.reserve(6 * static_cast<std::size_t>(n - 1) * N + capScheme.size());
  bool usePathNormals = path.Space() != PathSpace::Xyz || !flattenSurface;
  for (std::uint32_t i = 0; i < N; ++i) {
    glm::vec3 tangent = path.GetTangent(static_cast<int>(i));
    glm::vec3 normal = path.GetNormal(static_cast<int>(i));
    glm::vec3 up = usePathNormals ? glm::cross(tangent, normal) : path.Up();
    // Normalised, or a flattened road would narrow on every slope.
    glm::vec3 flatRight = glm::cross(up, tangent);
    float flatLength = glm::length(flatRight);
    // Where the road runs straight along up, the cross product vanishes and gives no direction, so
    // the path's normal is used.
    glm::vec3 right = usePathNormals || flatLength < 1e-6f ? normal : flatRight / flatLength;
    glm::vec3 position = path.GetPoint(static_cast<int>(i));
    for (std::uint32_t j = 0; j < n; ++j) {
      glm::vec3 v = position + right * pattern[j].x + up * pattern[j].y;
      mesh.vertices[i * n + j] = v;
      mesh.vertices[N * n + i * n + j] = v;
    }
    if (n < 2 || (i + 1 >= N && !path.IsClosedLoop())) continue;
    for (std::uint32_t j = 0; j + 1 < n; ++j) {
      // With n = 3, N = 4, i = 1, j = 0 the corners are a = 3, b = 16, c = 6, e = 19. A closed
      // loop needs no modulo: at i = 3, c = 12 is ring 0 in the second set and e = 25 lies in the
      // cap ring, itself a copy of ring 0.
      std::uint32_t a = i * n + j;
      std::uint32_t b = N * n + i * n + j + 1;
      std::uint32_t c = (i + 1) * n + j;
      std::uint32_t e = (N + 1) * n + i * n + j + 1;
      mesh.triangles.insert(mesh.triangles.end(), {a, b, c, b, e, c});
    }
  }
  // Needed even without a cap, because the last quads of a closed loop use this ring.
  for (std::uint32_t j = 0; j < n; ++j) mesh.vertices[2 * N * n + j] = mesh.vertices[j];

  std::string capError = CheckCapScheme(capScheme, n);
  if (capError.empty()) {
    for (int k : capScheme) mesh.triangles.push_back(2 * N * n + static_cast<std::uint32_t>(k));
  } else {
    Log::Error("[Road] start cap left out: " + capError);
  }
  RecomputeNormals(mesh);
  return mesh;
}

}  // namespace tr
