#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

class Rigidbody;

enum class ColliderShape { Box, Sphere, Mesh };

// The common base of box, sphere and mesh colliders. A disabled collider takes no contacts
// and answers no query. Its body is the rigid body on its object or on the nearest parent;
// without one it is static.
class Collider : public Component {
 public:
  glm::vec3 center{0.0f};
  bool isTrigger = false;

  virtual ColliderShape shape() const = 0;
  Rigidbody* attachedRigidbody() const;

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tr
