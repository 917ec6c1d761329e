#pragma once
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "platform/gfx/mesh.h"
#include "platform/math/mesh_data.h"
#include "platform/paths/vertex_path.h"

namespace tr {

// The swept road mesh as the builders hand it to the renderer: the sweep plus vertex colours
// that shade each face of the profile by what it is (deck, kerb top, side, underside), so the
// road material's one colour reads as a road.
MeshData BuildRoadMesh(const VertexPath& path, std::span<const glm::vec2> pattern,
                       std::span<const int> capScheme, bool flattenSurface);

// The shade of the profile face from point a to point b.
float RoadFaceShade(const glm::vec2& a, const glm::vec2& b);

}  // namespace tr
