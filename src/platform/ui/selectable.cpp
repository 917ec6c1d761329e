/*
 * Reduces the pointer flags and interactability to one state, whose colour tints the target
 * graphic. The state is worked out anew on each call, so a change to the flag or to a canvas group
 * shows at the next ApplyTint.
 */
#include "platform/ui/selectable.h"

#include "platform/core/field_visitor.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace tr {

void ColorBlock::Describe(FieldVisitor& v) {
  Field(v, "normalColor", normalColor);
  Field(v, "highlightedColor", highlightedColor);
  Field(v, "pressedColor", pressedColor);
  Field(v, "disabledColor", disabledColor);
  Field(v, "colorMultiplier", colorMultiplier);
}

void Selectable::Describe(FieldVisitor& v) {
  Field(v, "interactable", interactable);
  Field(v, "targetGraphic", targetGraphic);
  Field(v, "colors", colors);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // Without this, a widget disabled under the pointer could come back still highlighted or
  // pressed.
  pointerInside_ = false;
  pointerDown_ = false;
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupStateOf(gameObject()).interactable;
}

Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::Disabled;
  // Order matters: disabled hides the pointer flags, and a press dragged off the widget shows as
  // normal until the pointer returns.
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyTint() {
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  glm::vec4 tint = colors.normalColor;
  switch (state()) {
    case State::Normal: break;
    case State::Highlighted: tint = colors.highlightedColor; break;
    case State::Pressed: tint = colors.pressedColor; break;
    case State::Disabled: tint = colors.disabledColor; break;
  }
  // The multiplier scales alpha along with the colour.
  graphic->SetTint(tint * colors.colorMultiplier);
}

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace tr
