#include "ui/main_menu.h"

#include "level_flow/game_context.h"
#include "level_flow/level_manager.h"
#include "platform/core/field_visitor.h"
#include "ui/levels_menu.h"

namespace tr {

void MainMenu::Describe(FieldVisitor& v) {
  Window::Describe(v);
  Field(v, "holdsRun", holdsRun);
  Field(v, "settingsPanel", settingsPanel);
  Field(v, "levelsMenu", levelsMenu);
}

// A continue resumes the run at once: the player came back from the lose screen, not to the menu.
void MainMenu::Start() {
  const LevelManager* manager = LevelManager::instance.Get();
  if (GameContext::IsContinue() || (manager && manager->resumed))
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

// The levels menu fills its grid on its first opening.
void MainMenu::OpenLevels() {
  if (auto* menu = dynamic_cast<LevelsMenu*>(levelsMenu.Get()))
    menu->OpenMenu();
  else
    OpenWindow(levelsMenu);
}

void MainMenu::OpenWindow(const Ref<Window>& window) {
  if (Window* w = window.Get()) w->Open();
}

}  // namespace tr
