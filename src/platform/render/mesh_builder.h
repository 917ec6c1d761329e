#pragma once
#include <memory>

#include "platform/gfx/mesh.h"
#include "platform/math/mesh_data.h"

namespace tr {

// The procedural meshes, centred on the origin. Every face of a cube carries the whole 0..1
// texture square upright, so a number cell shows on each face.
class MeshBuilder {
 public:
  static MeshData Cube(float size = 1.0f);
  static MeshData RoundedCube(float size = 1.0f, float radius = 0.12f, int segments = 2);
  static MeshData Sphere(float radius = 0.5f, int slices = 24, int stacks = 16);
  static MeshData Cylinder(float radius = 0.5f, float height = 1.0f, int slices = 24);
  // A flat washer in the xz plane: the finish rings.
  static MeshData Ring(float innerRadius = 0.4f, float outerRadius = 0.5f, float height = 0.1f, int slices = 48);
  // Facing -z, like a sign seen by a camera looking along +z.
  static MeshData Quad(float size = 1.0f);
  // A four-sided pyramid standing on y = 0, apex at y = height.
  static MeshData Spike(float base = 1.0f, float height = 1.0f);

  // Makes every triangle clockwise seen from the side its vertex normals face.
  static void FixWinding(MeshData& mesh);
  // Puts the built-in meshes in the asset database as "meshes/cube", "meshes/rounded_cube",
  // "meshes/sphere", "meshes/cylinder", "meshes/ring", "meshes/quad" and "meshes/spike".
  static void ProvideBuiltins();
};

}  // namespace tr
