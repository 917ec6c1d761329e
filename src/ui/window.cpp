/*
 * Shows or hides a window's object and tells a WindowController about it. Derived windows that
 * handle visibility themselves call ReportOpen and ReportClosed directly.
 */
#include "ui/window.h"

#include "platform/core/field_visitor.h"
#include "platform/ui/button.h"
#include "ui/window_controller.h"

namespace tr {

void Window::Describe(FieldVisitor& v) {
  Field(v, "controller", controller);
  Field(v, "defaultButton", defaultButton);
  Field(v, "closeOnEscape", closeOnEscape);
}

void Window::Open() {
  gameObject().SetActive(true);
  ReportOpen();
}

void Window::Close() {
  gameObject().SetActive(false);
  ReportClosed();
}

// A window hidden with its panel or destroyed with the scene must not hold the pause.
void Window::OnDisable() {
  // Only a window the controller still counts as open is reported here; ReportClosed makes no such
  // check.
  if (WindowController* c = Controller(); c && c->IsOpen(*this)) c->OnWindowClosed(*this);
}

void Window::OnDestroy() { OnDisable(); }

void Window::ReportOpen() {
  if (WindowController* c = Controller()) c->OnWindowOpen(*this);
}

void Window::ReportClosed() {
  if (WindowController* c = Controller()) c->OnWindowClosed(*this);
}

WindowController* Window::Controller() const {
  // A controller set on the window wins over the shared instance.
  if (controller) return controller.Get();
  return WindowController::instance();
}

}  // namespace tr
