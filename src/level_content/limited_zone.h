#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

// While the player is inside its trigger, holds the side cubes' offset within limits (lowest,
// highest): a narrow stretch forces a merge, a wide one keeps the pair apart.
class LimitedZone : public Component {
  TR_COMPONENT(LimitedZone)

 public:
  glm::vec2 limits{0.0f, 2.0f};
  bool playerInside = false;
  glm::vec2 savedLimit{0.0f};

  void Describe(FieldVisitor& v) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace tr
