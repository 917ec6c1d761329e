#include "ui/main_menu.h"

#include "level_flow/game_context.h"
#include "platform/core/field_visitor.h"

namespace tr {

void MainMenu::Describe(FieldVisitor& v) {
  Window::Describe(v);
  Field(v, "holdsRun", holdsRun);
  Field(v, "settingsPanel", settingsPanel);
  Field(v, "levelsMenu", levelsMenu);
}

// A continue resumes the run at once: the player came back from the lose screen, not to the menu.
void MainMenu::Start() {
  if (GameContext::IsContinue())
    Close();
  else
    Open();
}

void MainMenu::Open() {
  gameObject().SetActive(true);
  if (holdsRun) ReportOpen();
}

void MainMenu::Close() {
  gameObject().SetActive(false);
  ReportClosed();
}

}  // namespace tr

namespace tr {

void MainMenu::OpenWindow(const Ref<Window>& window) {
  if (Window* w = window.Get()) w->Open();
}

}  // namespace tr
