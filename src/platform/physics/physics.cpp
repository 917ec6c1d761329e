/*
 * Forwards static physics calls to the PhysicsWorld of the current engine, which is looked up
 * again on each call. With no engine or no world, queries report no hits, gravity reads as a
 * default and setting it does nothing.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace tr {
namespace {

PhysicsWorld* CurrentWorld() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

}  // namespace

// Both accessors give null for a hit without a collider. The body is looked up when asked for, not
// when the ray struck.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  PhysicsWorld* world = CurrentWorld();
  return world && world->Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                            const glm::vec3& direction, const glm::quat& orientation,
                                            float maxDistance, int layerMask) {
  PhysicsWorld* world = CurrentWorld();
  if (!world) return {};
  return world->BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask);
}

glm::vec3 Physics::gravity() {
  PhysicsWorld* world = CurrentWorld();
  // The same value that a new world's Impl starts with.
  return world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& value) {
  if (PhysicsWorld* world = CurrentWorld()) world->SetGravity(value);
}

}  // namespace tr
