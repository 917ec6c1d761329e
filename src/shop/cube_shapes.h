#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/mesh_data.h"

namespace tr {

// The cube shapes sold in the shop, made in code. Each fits the standard cube's unit box,
// centred on the origin, so it takes the cube's place in the run without other changes.
class CubeShapes {
 public:
  // |x|^n + |y|^n + |z|^n = r^n: 2 is a ball, larger is squarer, 1 an octahedron. Laid over a
  // cube's faces, so every face still carries its number.
  static MeshData Superellipsoid(float exponent, float halfSize = 0.5f, int cells = 12);
  // A brilliant cut: table, crown, girdle and a pointed pavilion, flat faceted.
  static MeshData Gem(int sides = 8);
  // A flat-faced prism of the outline (x, z) standing y from -0.5 to 0.5.
  static MeshData Prism(const std::vector<glm::vec2>& outline);
  static std::vector<glm::vec2> RegularOutline(int sides, float radius);
  static std::vector<glm::vec2> StarOutline(int points, float outer, float inner);

  // Puts the shapes in the asset database under "meshes/shop/...".
  static void Provide();
};

}  // namespace tr
