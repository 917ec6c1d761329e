#pragma once
#include <span>

#include <glm/glm.hpp>

#include "platform/math/mesh_data.h"
#include "platform/paths/vertex_path.h"

namespace tr {

// Sweeps a cross-section along every vertex of a path into a road mesh in world space.
// With n pattern points and N path vertices the mesh has 2n(N + 1) vertices: two sets of the
// N cross-sections (each quad takes its left edge from the first set and its right edge from
// the second, so profile corners stay hard while the road stays smooth along its length),
// the cap ring (a copy of the first cross-section) and n spare vertices at the origin.
// flattenSurface keeps the road's up on the path's global up along 3D paths.
// Normals are recomputed from the faces; cap triangles that do not fit are left out with an
// error in the log.
MeshData SweepRoadMesh(const VertexPath& path, std::span<const glm::vec2> pattern,
                       std::span<const int> capScheme, bool flattenSurface);

}  // namespace tr
