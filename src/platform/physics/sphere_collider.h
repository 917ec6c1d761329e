/*
 * A collider that reports the sphere shape and adds a radius to the fields described by its
 * Collider base.
 */
#pragma once
#include "platform/core/field_visitor.h"
#include "platform/physics/collider.h"

namespace tr {

class SphereCollider : public Collider {
  TR_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;

  ColliderShape shape() const override { return ColliderShape::Sphere; }
  void Describe(FieldVisitor& v) override {
    Collider::Describe(v);
    Field(v, "radius", radius);
  }
};

}  // namespace tr
