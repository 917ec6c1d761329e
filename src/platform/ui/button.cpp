/*
 * Pointer clicks and scripted presses both end in Press, so the interactable test sits in one
 * place.
 */
#include "platform/ui/button.h"

#include "platform/core/field_visitor.h"

namespace tr {

void Button::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  Field(v, "onClick", onClick);
}

void Button::OnPointerClick() { Press(); }

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace tr
