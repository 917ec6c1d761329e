/*
 * Reports a collider's enabling and disabling to its engine's physics world; with no world the
 * call does nothing.
 */
#include "platform/physics/collider.h"

#include "platform/core/field_visitor.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace tr {

Rigidbody* Collider::attachedRigidbody() const {
  // The search ends at this body: if it is disabled the result is null.
  Rigidbody* body = GetComponentInParent<Rigidbody>();
  return body && body->enabled() ? body : nullptr;
}

void Collider::Describe(FieldVisitor& v) {
  Field(v, "center", center);
  Field(v, "isTrigger", isTrigger);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->OnColliderEnabled(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->OnColliderDisabled(*this);
}

}  // namespace tr
