#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace tr {

class GameObject;

// A place a camera can be: behind and above `follow` (the offset turns with the target), looking
// at `lookAt` (or `follow`) plus lookOffset, eased by `damping` seconds. The CameraBrain puts the
// real camera on the live rig with the highest priority, so a second rig switched on (the
// finish camera) takes over from the run's follow rig with a blend.
class CameraRig : public Component {
  TR_COMPONENT(CameraRig)
 public:
  Ref<GameObject> follow;
  Ref<GameObject> lookAt;
  glm::vec3 followOffset{0.0f, 5.0f, -7.0f};
  glm::vec3 lookOffset{0.0f, 0.0f, 4.0f};
  bool followTargetRotation = true;
  float damping = 0.15f;
  int priority = 10;

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  ~CameraRig() override;

  // The rig's pose after delta seconds; the first call after enabling snaps to the target.
  void Evaluate(float delta, glm::vec3& position, glm::quat& rotation);
  unsigned long long enabledOrder() const { return enabledOrder_; }

 private:
  bool placed_ = false;
  glm::vec3 position_{0.0f};
  glm::vec3 look_{0.0f};
  unsigned long long enabledOrder_ = 0;
  int enabledSlot_ = -1;  // in its EnabledList
};

}  // namespace tr
