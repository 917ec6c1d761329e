/*
 * Shows or hides a background image as the Toggle on the same object changes. Awake subscribes and
 * then applies the current state once, since the listener hears only later changes.
 */
#include "ui/setting_toggle.h"

#include "platform/core/field_visitor.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

namespace tr {

void SettingToggle::Describe(FieldVisitor& v) { Field(v, "background", background); }

void SettingToggle::Awake() {
  toggle = GetComponent<Toggle>();
  if (!toggle) return;
  Ref<SettingToggle> self(this);
  toggle->onValueChanged.AddListener([self](const EventArg& arg) {
    // An event argument that is not a bool is ignored.
    if (const bool* on = std::get_if<bool>(&arg); on && self) self->ChangeBackground(*on);
  });
  ChangeBackground(toggle->isOn);
}

void SettingToggle::ChangeBackground(bool active) {
  if (background) background->SetEnabled(!active);
}

}  // namespace tr
