/*
 * Windows report opening and closing here, and the resulting list decides both the time scale and
 * where Escape and Enter go. The scale is written only when the list starts or stops being empty,
 * so nested windows share one pause. Destroyed windows are dropped before those decisions but may
 * linger in between, so lookups skip dead references.
 */
#include "ui/window_controller.h"

#include <algorithm>

#include "platform/core/field_visitor.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "ui/window.h"

namespace tr {

namespace {
Ref<WindowController>& Current() {
  static Ref<WindowController> current;
  return current;
}
}  // namespace

WindowController* WindowController::instance() { return Current().Get(); }

void WindowController::Describe(FieldVisitor& v) { Field(v, "onEscape", onEscape); }

void WindowController::Awake() { Current() = this; }

void WindowController::OnWindowOpen(Window& window) {
  // Must precede the emptiness test: a dead entry would make the list look occupied and skip the
  // pause.
  ForgetDestroyed();
  if (openedDialogs_.empty()) Time::SetTimeScale(0.0f);
  if (!IsOpen(window)) openedDialogs_.emplace_back(&window);
}

void WindowController::OnWindowClosed(Window& window) {
  // Matches by stored address, so an entry is found even if its reference no longer tests as
  // alive.
  std::erase_if(openedDialogs_, [&](const Ref<Window>& w) { return w.Unchecked() == &window; });
  ForgetDestroyed();
  // With A and B open, closing B leaves A listed and the scale untouched; closing A then restores
  // 1.
  if (openedDialogs_.empty()) Time::SetTimeScale(1.0f);
}

bool WindowController::IsOpen(const Window& window) const {
  return std::any_of(openedDialogs_.begin(), openedDialogs_.end(),
                     [&](const Ref<Window>& w) { return w.Unchecked() == &window; });
}

bool WindowController::AnyOpen() const {
  return std::any_of(openedDialogs_.begin(), openedDialogs_.end(), [](const Ref<Window>& w) { return bool(w); });
}

Window* WindowController::Top() const {
  for (auto it = openedDialogs_.rbegin(); it != openedDialogs_.rend(); ++it)
    if (*it) return it->Get();
  return nullptr;
}

void WindowController::Update() {
  bool escape = Input::GetKeyDown("escape");
  bool enter = Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter");
  if (!escape && !enter) return;
  Window* top = Top();
  // Escape wins over Enter in the same frame, and a top window with closeOnEscape off swallows it
  // without raising onEscape.
  if (escape) {
    if (top) {
      if (top->closeOnEscape) top->Close();
    } else {
      onEscape.Invoke();
    }
  } else if (top && top->defaultButton) {
    top->defaultButton->Press();
  }
}

// A scene unloaded under an open window must not leave the next one frozen. The windows may
// be gone before the controller, so any window it still lists counts.
void WindowController::OnDestroy() {
  if (!openedDialogs_.empty()) Time::SetTimeScale(1.0f);
  openedDialogs_.clear();
  // A newer controller may already have woken and taken the slot, which must then stay.
  if (Current().Get() == this) Current() = nullptr;
}

void WindowController::ForgetDestroyed() {
  std::erase_if(openedDialogs_, [](const Ref<Window>& w) { return !w; });
}

}  // namespace tr
