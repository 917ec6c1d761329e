/*
 * Keeps an on/off state and shows it through the alpha of a linked graphic. Clicks go through
 * SetIsOn, which stores the state, updates the graphic and then raises the event.
 */
#include "platform/ui/toggle.h"

#include "platform/core/field_visitor.h"

namespace tr {

void Toggle::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  Field(v, "isOn", isOn);
  Field(v, "graphic", graphic);
  Field(v, "onValueChanged", onValueChanged);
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
  // The state is stored before the event is raised, so a listener that reads isOn sees the new
  // value.
  SetIsOnWithoutNotify(value);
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
