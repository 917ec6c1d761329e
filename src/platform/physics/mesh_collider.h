#pragma once
#include <memory>

#include "platform/core/field_visitor.h"
#include "platform/gfx/mesh.h"
#include "platform/physics/collider.h"

namespace tr {

// A triangle mesh (concave) collider. It collides as a static or kinematic piece: a dynamic
// body does not take it into its own shape. The shape is rebuilt when the mesh or its
// version() changes.
class MeshCollider : public Collider {
  TR_COMPONENT(MeshCollider)
 public:
  AssetRef<Mesh> sharedMesh;

  void SetMesh(std::shared_ptr<Mesh> mesh) { sharedMesh = AssetRef<Mesh>(std::move(mesh)); }
  ColliderShape shape() const override { return ColliderShape::Mesh; }
  void Describe(FieldVisitor& v) override {
    Collider::Describe(v);
    Field(v, "sharedMesh", sharedMesh);
  }
};

}  // namespace tr
