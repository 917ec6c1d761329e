/*
 * Forwards a rigid body's motion calls to the Bullet body that the physics world keeps for it.
 * Each call looks that body up again through Native, so no pointer is held here between calls.
 * With no world or no native body, reads give zero or false and writes do nothing. Enabling and
 * disabling tell the world about the component.
 */
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/field_visitor.h"
#include "platform/physics/physics_world.h"

namespace tr {
namespace {

btRigidBody* Native(const Rigidbody& body) {
  PhysicsWorld* world = PhysicsWorld::Of(body);
  return world ? static_cast<btRigidBody*>(world->NativeBody(const_cast<Rigidbody&>(body))) : nullptr;
}

glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace

glm::vec3 Rigidbody::velocity() const {
  btRigidBody* bt = Native(*this);
  return bt ? ToGlm(bt->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
  if (btRigidBody* bt = Native(*this); bt && !isKinematic) {
    // Bullet stores this velocity unfiltered, so multiplying by the factor here is what drops
    // motion on an axis whose factor is 0.
    bt->setLinearVelocity(ToBt(value) * bt->getLinearFactor());
    // Bullet doesn't move a sleeping body, so without this the new velocity would have no effect.
    bt->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  btRigidBody* bt = Native(*this);
  return bt ? ToGlm(bt->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
  if (btRigidBody* bt = Native(*this); bt && !isKinematic) {
    bt->setAngularVelocity(ToBt(value) * bt->getAngularFactor());
    bt->activate(true);
  }
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* bt = Native(*this);
  return bt && bt->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (btRigidBody* bt = Native(*this)) bt->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  btRigidBody* bt = Native(*this);
  if (!bt || isKinematic) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: bt->applyCentralForce(f); break;
    // Dividing by the inverse mass scales by mass, which Bullet divides out again: 3 on a mass of
    // 2 becomes a force of 6.
    case ForceMode::Acceleration: bt->applyCentralForce(f * (1.0f / bt->getInvMass())); break;
    case ForceMode::Impulse: bt->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: bt->setLinearVelocity(bt->getLinearVelocity() + f * bt->getLinearFactor()); break;
  }
  bt->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, ForceMode mode) {
  btRigidBody* bt = Native(*this);
  if (!bt || isKinematic) return;
  glm::vec3 away = ToGlm(bt->getCenterOfMassPosition()) - position;
  float distance = glm::length(away);
  if (radius > 0.0f && distance > radius) return;
  // With radius 10 and distance 4 the falloff is 0.6, so a force of 100 pushes with 60. A radius
  // of zero or less means full force at any distance.
  float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // At the centre there is no direction to normalize, so the push goes straight up.
  glm::vec3 direction = distance > 1e-6f ? away / distance : glm::vec3(0, 1, 0);
  AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Describe(FieldVisitor& v) {
  Field(v, "mass", mass);
  Field(v, "drag", drag);
  Field(v, "angularDrag", angularDrag);
  Field(v, "useGravity", useGravity);
  Field(v, "isKinematic", isKinematic);
  Field(v, "constraints", constraints);
  Field(v, "collisionDetectionMode", collisionDetectionMode);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->OnBodyEnabled(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->OnBodyDisabled(*this);
}

}  // namespace tr
