#include "platform/ui/toggle.h"

#include "platform/core/field_visitor.h"

namespace tr {

void Toggle::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  Field(v, "isOn", isOn);
  Field(v, "graphic", graphic);
  Field(v, "group", group);
  Field(v, "onValueChanged", onValueChanged);
}

void Toggle::Awake() {
  Selectable::Awake();
  JoinGroup();
}

// Also when it starts: a toggle made in code gets its group after it woke.
void Toggle::Start() { JoinGroup(); }

void Toggle::JoinGroup() {
  if (ToggleGroup* g = group.Get()) {
    g->Register(*this);
    if (isOn && g->ActiveToggle() != this) SetIsOnWithoutNotify(false);
  }
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group.Get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* value) {
  if (ToggleGroup* old = group.Get()) old->Unregister(*this);
  group = value;
  if (value) {
    value->Register(*this);
    if (isOn) value->NotifyToggleOn(*this);
  }
}

void Toggle::UpdateVisuals() {
  ApplyTint();
  ShowGraphic();
}

void Toggle::OnPointerClick() {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::SetIsOn(bool value) {
  if (value == isOn) return;
  ToggleGroup* g = group.Get();
  // The last toggle on in a group stays on unless the group lets it go.
  if (!value && g && !g->allowSwitchOff && !g->AnyOtherOn(*this)) return;
  SetIsOnWithoutNotify(value);
  if (value && g) g->NotifyToggleOn(*this);
  onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetShownAlpha(isOn ? 1.0f : 0.0f);
}

}  // namespace tr
