#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine_system.h"
#include "platform/physics/physics.h"

namespace tr {

class Collider;
class Component;
class Engine;
class Rigidbody;

// The engine's physics: one Bullet step per fixed step, then the contact and trigger callbacks.
class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the engine that holds the component, or null.
  static PhysicsWorld* Of(const Component& component);

  void FixedStep(float fixedDelta) override;

  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& value);

  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
               int layerMask);
  std::vector<RaycastHit> BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                     const glm::vec3& direction, const glm::quat& orientation, float maxDistance,
                                     int layerMask);

  // Called by the components.
  void OnColliderEnabled(Collider& collider);
  void OnColliderDisabled(Collider& collider);
  void OnBodyEnabled(Rigidbody& body);
  void OnBodyDisabled(Rigidbody& body);
  // The Bullet body behind a rigid body (a btRigidBody*), made up to date first; null when absent.
  void* NativeBody(Rigidbody& body);

  // For measuring the dispatch's cost: Bullet's own step alone (a btDiscreteDynamicsWorld*).
  void* NativeWorld();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

// Adds the physics world to the engine (once) and returns it.
PhysicsWorld& InstallPhysics(Engine& engine);

// Registers the physics component types for authored data.
void RegisterPhysicsTypes();

}  // namespace tr
