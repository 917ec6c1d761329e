#pragma once
#include "platform/math/mesh_data.h"

namespace tr {

// The glass pieces of a finish ring: annular sectors of the ring's plate.
class FinishShardMesh {
 public:
  // A slab of the plate between two radii over `degrees` of arc, `thickness` high, centred on
  // its own centre of area (so a shard tumbles about its middle) with +z pointing outwards.
  static MeshData Sector(float innerRadius, float outerRadius, float degrees, float thickness);
  // How far from the ring's centre that centre of area lies.
  static float CentreDistance(float innerRadius, float outerRadius, float degrees);
  // "meshes/glass_shard_inner" and "meshes/glass_shard_outer", for the finish template.
  static void Provide();
};

}  // namespace tr
