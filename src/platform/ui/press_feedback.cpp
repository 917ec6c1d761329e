/*
 * Each late update moves the scale towards pressedScale or 1, depending on the state of the
 * Selectable found in Awake.
 */
#include "platform/ui/press_feedback.h"

#include <cmath>

#include "platform/core/field_visitor.h"
#include "platform/core/time.h"
#include "platform/ui/selectable.h"

namespace tr {

void PressFeedback::Describe(FieldVisitor& v) {
  Field(v, "pressedScale", pressedScale);
  Field(v, "speed", speed);
}

void PressFeedback::Awake() { selectable_ = GetComponent<Selectable>(); }

void PressFeedback::LateUpdate() {
  Selectable* s = selectable_.Get();
  float target = s && s->state() == Selectable::State::Pressed ? pressedScale : 1.0f;
  // Exponential decay makes the motion independent of frame rate: speed 18 over 1/60 s covers
  // about 26% of the remaining distance.
  float step = 1.0f - std::exp(-speed * Time::unscaledDeltaTime());
  float next = scale_ + (target - scale_) * step;
  if (std::abs(next - target) < 0.001f) next = target;
  if (next == scale_) return;
  scale_ = next;
  transform().SetLocalScale(glm::vec3(scale_, scale_, 1.0f));
}

void PressFeedback::OnDisable() {
  scale_ = 1.0f;
  transform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace tr
