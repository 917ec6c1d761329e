#pragma once
#include "platform/gfx/mesh.h"
#include "platform/render/renderer.h"

namespace tr {

// Draws a mesh with its material at the object's transform.
class MeshRenderer : public Renderer {
  TR_COMPONENT(MeshRenderer)
 public:
  AssetRef<Mesh> mesh;
  void Describe(FieldVisitor& v) override;
};

}  // namespace tr
