#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

// The scene's directional light: it shines along the object's forward axis.
class Light : public Component {
  TR_COMPONENT(Light)
 public:
  glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
  bool shadows = true;
  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;

 private:
  int enabledSlot_ = -1;  // in its EnabledList
};

}  // namespace tr
