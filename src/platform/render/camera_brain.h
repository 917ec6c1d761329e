#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"

namespace tr {

class CameraRig;

// Sits on the real camera and moves it to the live CameraRig with the highest priority (the
// latest enabled among equals), blending over blendTime seconds when the rig changes.
class CameraBrain : public Component {
  TR_COMPONENT(CameraBrain)
 public:
  float blendTime = 1.0f;

  void Describe(FieldVisitor& v) override;
  void LateUpdate() override;
  CameraRig* liveRig() const { return live_; }

 private:
  CameraRig* PickRig() const;
  CameraRig* live_ = nullptr;
  float blend_ = 0.0f;  // seconds into the current blend
  glm::vec3 fromPosition_{0.0f};
  glm::quat fromRotation_{1, 0, 0, 0};
};

}  // namespace tr
