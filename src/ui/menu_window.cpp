/*
 * Switches the window's own object and the menu panel in opposite directions; Start hides the
 * window without touching the panel.
 */
#include "ui/menu_window.h"

#include "platform/core/field_visitor.h"

namespace tr {

void MenuWindow::Describe(FieldVisitor& v) { Field(v, "menuPanel", menuPanel); }

void MenuWindow::Start() { gameObject().SetActive(false); }

void MenuWindow::Show() {
  if (menuPanel) menuPanel->SetActive(false);
  gameObject().SetActive(true);
}

void MenuWindow::Hide() {
  if (menuPanel) menuPanel->SetActive(true);
  gameObject().SetActive(false);
}

}  // namespace tr
