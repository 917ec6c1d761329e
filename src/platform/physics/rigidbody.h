#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

// Bit flags, combinable.
enum RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body simulated by the physics world. The fields are read at every fixed step, so a change
// (kinematic, gravity, constraints, mass) takes effect at the next step. A kinematic body
// follows its transform; a dynamic one writes its pose back to it.
class Rigidbody : public Component {
  TR_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& value);
  glm::vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const glm::vec3& value);
  bool IsSleeping() const;
  void WakeUp();

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `position`, fading linearly to nothing at `radius`.
  void AddExplosionForce(float force, const glm::vec3& position, float radius, ForceMode mode = ForceMode::Force);

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tr
