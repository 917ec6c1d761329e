/*
 * Describes a box collider by its full edge lengths, a unit cube by default, listed after the base
 * fields.
 */
#pragma once
#include "platform/core/field_visitor.h"
#include "platform/physics/collider.h"

namespace tr {

class BoxCollider : public Collider {
  TR_COMPONENT(BoxCollider)
 public:
  glm::vec3 size{1.0f};

  ColliderShape shape() const override { return ColliderShape::Box; }
  void Describe(FieldVisitor& v) override {
    Collider::Describe(v);
    Field(v, "size", size);
  }
};

}  // namespace tr
