/*
 * Adds the menu components to the shared TypeRegistry. Some are registered by type alone, while
 * others chain Method calls that tie a string name to a member function. The string is separate
 * from the C++ name, so renaming a function leaves its registered name as it was.
 */
#include "ui/register_menu_types.h"

#include "platform/core/type_registry.h"
#include "ui/fit_in_parent.h"
#include "ui/fps_counter.h"
#include "ui/fps_display.h"
#include "ui/hard_level_dialog.h"
#include "ui/level_view.h"
#include "ui/levels_menu.h"
#include "ui/loose_panel.h"
#include "ui/scroll_culling.h"
#include "ui/service_menu.h"
#include "ui/win_menu.h"

namespace tr {

void RegisterMenuTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterComponent<FpsCounter>();
  registry.RegisterComponent<FpsDisplay>();
  registry.RegisterComponent<ScrollCulling>();
  registry.RegisterComponent<FitInParent>();
  registry.RegisterComponent<LevelView>();
  // HardLevelView has no include of its own here; its declaration comes in through one of the
  // headers above.
  registry.RegisterComponent<HardLevelView>();
  registry.RegisterComponent<WinMenu>();
  registry.RegisterComponent<LoosePanel>()
      .Method("Open", &LoosePanel::Open)
      .Method("Restart", &LoosePanel::Restart)
      .Method("CancelDelayReset", &LoosePanel::CancelDelayReset);
  registry.RegisterComponent<HardLevelDialog>()
      .Method("Open", &HardLevelDialog::Open)
      .Method("Close", &HardLevelDialog::Close)
      .Method("Continue", &HardLevelDialog::Continue)
      .Method("Skip", &HardLevelDialog::Skip)
      .Method("OnLevelOpen", &HardLevelDialog::OnLevelOpen);
  registry.RegisterComponent<LevelsMenu>()
      .Method("OpenMenu", &LevelsMenu::OpenMenu)
      .Method("Close", &LevelsMenu::Close)
      .Method("StartLevel", &LevelsMenu::StartLevel)
      .Method("StartClosedHardLevel", &LevelsMenu::StartClosedHardLevel);
  // ButtonPress and EnterDevMode are both registered. Calling EnterDevMode by name skips the count
  // of presses but still meets its devMode check, so the panel stays shut when the marker file was
  // not found at Start.
  registry.RegisterComponent<ServiceMenu>()
      .Method("ButtonPress", &ServiceMenu::ButtonPress)
      .Method("EnterDevMode", &ServiceMenu::EnterDevMode)
      .Method("ExitDevMode", &ServiceMenu::ExitDevMode)
      .Method("Close", &ServiceMenu::Close)
      .Method("TryStartLevel", &ServiceMenu::TryStartLevel)
      .Method("SetDevBg", &ServiceMenu::SetDevBg)
      .Method("SetBodyType", &ServiceMenu::SetBodyType)
      .Method("ShowAdDebugger", &ServiceMenu::ShowAdDebugger);
}

}  // namespace tr
