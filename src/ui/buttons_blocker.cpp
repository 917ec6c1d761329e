/*
 * Makes a group of buttons unclickable after a press and clickable again after a wait. Start hooks
 * the presses, which lead to Block. Block disables the group and starts Unblock, which enables it
 * once the delay is over.
 */
#include "ui/buttons_blocker.h"

#include "platform/core/field_visitor.h"
#include "platform/ui/button.h"
#include "run/user_input.h"

namespace tr {

void ButtonsBlocker::Describe(FieldVisitor& v) {
  Field(v, "disabledButtons", disabledButtons);
  Field(v, "disposableButtons", disposableButtons);
  Field(v, "delay", delay);
}

void ButtonsBlocker::Start() {
  Ref<ButtonsBlocker> self(this);
  for (auto& button : disabledButtons)
    if (button)
      button->onClick.AddListener([self](const EventArg&) {
        if (self) self->Block();
      });
  for (auto& button : disposableButtons)
    if (button) {
      Ref<Button> pressed = button;
      button->onClick.AddListener([self, pressed](const EventArg&) {
        if (!self || !Tools::UserInput::IsOneTap()) return;
        // This lasts only for a button that is not in disabledButtons too, since Unblock enables
        // that whole group.
        if (pressed) pressed->SetInteractable(false);
        self->Block();
      });
    }
}

void ButtonsBlocker::Block() {
  SetGroupInteractable(false);
  blocked_ = true;
  // The wait counts from the last call: with a delay of 0.7, Block at 0 s and again at 0.5 s frees
  // the group at 1.2 s.
  StopRoutine(deblock);
  deblock = {};
  if (gameObject().activeInHierarchy()) deblock = StartRoutine(Unblock());
}

// Hiding the blocker ends its routine; the wait starts again when it comes back, so the
// group is never left unclickable for good.
void ButtonsBlocker::OnEnable() {
  if (blocked_ && !deblock) deblock = StartRoutine(Unblock());
}

Routine ButtonsBlocker::Unblock() {
  co_await WaitForSecondsRealtime{delay};
  SetGroupInteractable(true);
  blocked_ = false;
}

void ButtonsBlocker::SetGroupInteractable(bool value) {
  for (auto& button : disabledButtons)
    if (button) button->SetInteractable(value);
}

}  // namespace tr
