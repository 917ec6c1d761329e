/*
 * Passes a toggle's state to an animator's "isOn" parameter, on each change and again whenever the
 * component is enabled.
 */
#include "ui/slider_toggle.h"

#include "platform/anim/animator.h"
#include "platform/core/field_visitor.h"
#include "platform/ui/toggle.h"

namespace tr {

void SliderToggle::Describe(FieldVisitor& v) {
  Field(v, "toggle", toggle);
  Field(v, "animation", animation);
}

void SliderToggle::Start() {
  if (!toggle) return;
  Ref<SliderToggle> self(this);
  toggle->onValueChanged.AddListener([self](const EventArg& arg) {
    if (const bool* on = std::get_if<bool>(&arg); on && self) self->OnValueChanged(*on);
  });
  if (animation) animation->SetBool("isOn", toggle->isOn);
}

void SliderToggle::OnEnable() {
  if (!toggle || !animation) return;
  // The parameter is set before "Init" is played from its beginning, so the animator starts over
  // with the current state and not the one it had when hidden.
  animation->SetBool("isOn", toggle->isOn);
  animation->Play("Init", -1, 0.0f);
}

void SliderToggle::OnValueChanged(bool active) {
  if (animation) animation->SetBool("isOn", active);
}

}  // namespace tr
