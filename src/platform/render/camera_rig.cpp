/*
 * Computes a damped camera pose from a follow target, an optional look target and offsets, or from
 * the rig's own transform when it follows nothing. Evaluate carries the smoothed position and look
 * point from call to call; OnEnable makes the next call start at the wanted pose.
 */
#include "platform/render/camera_rig.h"

#include <cmath>

#include "platform/core/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/rotation.h"
#include "platform/core/enabled_list.h"

namespace tr {
namespace {
unsigned long long nextEnabledOrder = 0;
}

void CameraRig::Describe(FieldVisitor& v) {
  Field(v, "follow", follow);
  Field(v, "lookAt", lookAt);
  Field(v, "followOffset", followOffset);
  Field(v, "lookOffset", lookOffset);
  Field(v, "followTargetRotation", followTargetRotation);
  Field(v, "damping", damping);
  Field(v, "priority", priority);
}

void CameraRig::OnEnable() {
  placed_ = false;
  // Later enablings get larger numbers, which CameraBrain uses to break priority ties.
  enabledOrder_ = ++nextEnabledOrder;
  EnabledList<CameraRig>::Add(this, enabledSlot_);
}

void CameraRig::OnDisable() { EnabledList<CameraRig>::Remove(this, enabledSlot_); }
CameraRig::~CameraRig() { EnabledList<CameraRig>::Remove(this, enabledSlot_); }

void CameraRig::Evaluate(float delta, glm::vec3& position, glm::quat& rotation) {
  glm::vec3 wantPosition = transform().position();
  glm::vec3 wantLook = wantPosition + transform().forward();
  if (follow) {
    const Transform& target = follow->transform();
    glm::quat frame = followTargetRotation ? target.rotation() : glm::quat(1, 0, 0, 0);
    wantPosition = target.position() + frame * followOffset;
    const Transform& look = lookAt ? lookAt->transform() : target;
    // The look offset turns with the follow target, even when lookAt is another object.
    wantLook = look.position() + frame * lookOffset;
  }
  if (!placed_ || damping <= 0.0f) {
    position_ = wantPosition;
    look_ = wantLook;
    placed_ = true;
  } else {
    // Closes about 63% of the gap when delta equals damping; a zero delta moves nothing.
    float t = 1.0f - std::exp(-std::max(delta, 0.0f) / damping);
    position_ += (wantPosition - position_) * t;
    look_ += (wantLook - look_) * t;
  }
  position = position_;
  glm::vec3 forward = look_ - position_;
  // A look point almost on top of the position gives no direction to normalize, so the rig's own
  // rotation is used.
  rotation = glm::dot(forward, forward) > 1e-8f ? LookRotation(glm::normalize(forward), glm::vec3(0, 1, 0))
                                                : transform().rotation();
}

}  // namespace tr
