#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace tr {

// Geometry as the road builders make it and the renderer and mesh colliders take it.
// Triangles index into the vertex arrays, three indices each, clockwise seen from the front.
struct MeshData {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;
  std::vector<std::uint32_t> triangles;

  bool Empty() const { return vertices.empty() || triangles.empty(); }
};

}  // namespace tr
