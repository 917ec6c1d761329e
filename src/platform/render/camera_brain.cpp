/*
 * Each LateUpdate picks a rig, asks it for a pose and writes that pose, blended during a change of
 * rig, to the transform. The last rig is remembered in live_, so a change shows up by comparison.
 */
#include "platform/render/camera_brain.h"

#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera_rig.h"
#include "platform/core/enabled_list.h"

namespace tr {

void CameraBrain::Describe(FieldVisitor& v) { Field(v, "blendTime", blendTime); }

CameraRig* CameraBrain::PickRig() const {
  CameraRig* best = nullptr;
  static std::vector<CameraRig*> rigs;
  EnabledList<CameraRig>::Of(gameObject().engine(), rigs);
  for (CameraRig* rig : rigs) {
    if (!rig->enabled()) continue;
    if (!best || rig->priority > best->priority ||
        (rig->priority == best->priority && rig->enabledOrder() > best->enabledOrder()))
      best = rig;
  }
  return best;
}

void CameraBrain::LateUpdate() {
  CameraRig* rig = PickRig();
  if (!rig) {
    // With no live rig remembered, the next one takes over without a blend.
    live_ = nullptr;
    return;
  }
  float delta = Time::deltaTime();
  if (rig != live_) {
    // Only blend between rigs; the first rig places the camera at once.
    blend_ = live_ && blendTime > 0.0f ? 0.0f : blendTime;
    // Starting from the current pose keeps a change in mid-blend free of jumps.
    fromPosition_ = transform().position();
    fromRotation_ = transform().rotation();
    live_ = rig;
  } else {
    blend_ += delta;
  }
  glm::vec3 position;
  glm::quat rotation;
  rig->Evaluate(delta, position, rotation);
  if (blend_ < blendTime) {
    // The rig's pose is evaluated anew each frame while t eases in: 0.25 s into a 1 s blend gives
    // t = 0.156.
    float t = glm::smoothstep(0.0f, 1.0f, blend_ / blendTime);
    position = glm::mix(fromPosition_, position, t);
    rotation = glm::slerp(fromRotation_, rotation, t);
  }
  transform().SetPositionAndRotation(position, rotation);
}

}  // namespace tr
