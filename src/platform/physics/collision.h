#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace tr {

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // points from the other collider towards this one
  float separation = 0.0f;
};

// One side's view of a contact: everything about the other collider. The handles test absent
// once a callback destroyed what they point at.
struct Collision {
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
  Ref<Rigidbody> rigidbody;  // the other collider's body, if any
  std::vector<ContactPoint> contacts;
  glm::vec3 relativeVelocity{0.0f};  // this side's velocity minus the other's

  Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

}  // namespace tr
