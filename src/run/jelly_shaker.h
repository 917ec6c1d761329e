#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

// Lets a decoration wander around its start point, one new target every 1/freq seconds.
class JellyShaker : public Component {
  TR_COMPONENT(JellyShaker)

 public:
  glm::vec3 amplitude{0.1f};
  float freq = 1.0f;

  void Describe(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  glm::vec3 StartPoint() const { return startPoint; }

 private:
  void NewTarget();

  glm::vec3 startPoint{0.0f};
  glm::vec3 previousPoint{0.0f};
  glm::vec3 target{0.0f};
  float progress = 0.0f;
};

}  // namespace tr
