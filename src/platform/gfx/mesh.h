#pragma once
#include <cstdint>

#include "platform/core/asset.h"
#include "platform/math/mesh_data.h"

namespace tr {

// Geometry shared by renderers and mesh colliders. Whoever changes `data` calls MarkChanged()
// so that GPU buffers and collision shapes are rebuilt.
class Mesh : public Asset {
  TR_ASSET(Mesh)
 public:
  Mesh() = default;
  explicit Mesh(MeshData meshData) : data(std::move(meshData)) {}
  MeshData data;
  std::uint32_t version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  std::uint32_t version_ = 0;
};

}  // namespace tr
