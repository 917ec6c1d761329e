/*
 * Adds the window, main menu, settings and HUD components to the shared TypeRegistry. Where a
 * component has actions to be reached by name, Method calls chained to its registration pair a
 * string with a member function. Components registered without a Method expose none here.
 */
#include "ui/register_window_types.h"

#include "platform/core/type_registry.h"
#include "ui/buttons_blocker.h"
#include "ui/hiscore_presenter.h"
#include "ui/level_label.h"
#include "ui/main_menu.h"
#include "ui/menu_window.h"
#include "ui/resource_presenter.h"
#include "ui/run_progress.h"
#include "ui/setting_toggle.h"
#include "ui/settings_panel.h"
#include "ui/slider_toggle.h"
#include "ui/window.h"
#include "ui/window_controller.h"

namespace tr {

void RegisterWindowTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterComponent<WindowController>();
  // Open and Close are virtual, so these member pointers, used on a derived window such as
  // SettingsPanel, run that window's override.
  registry.RegisterComponent<Window>().Method("Open", &Window::Open).Method("Close", &Window::Close);
  registry.RegisterComponent<MenuWindow>().Method("Show", &MenuWindow::Show).Method("Hide", &MenuWindow::Hide);
  registry.RegisterComponent<ButtonsBlocker>().Method("Block", &ButtonsBlocker::Block);
  registry.RegisterComponent<MainMenu>()
      .Method("Play", &MainMenu::Play)
      .Method("OpenSettings", &MainMenu::OpenSettings)
      .Method("OpenLevels", &MainMenu::OpenLevels)
      .Method("Open", &MainMenu::Open)
      .Method("Close", &MainMenu::Close);
  // Show and Open lead to the same code, as do Hide and Close, because SettingsPanel's overrides
  // only forward. Either name of a pair therefore has the same effect.
  registry.RegisterComponent<SettingsPanel>()
      .Method("Show", &SettingsPanel::Show)
      .Method("Hide", &SettingsPanel::Hide)
      .Method("Open", &SettingsPanel::Open)
      .Method("Close", &SettingsPanel::Close)
      .Method("SetSound", &SettingsPanel::SetSound)
      .Method("SetVibro", &SettingsPanel::SetVibro);
  registry.RegisterComponent<SettingToggle>().Method("ChangeBackground", &SettingToggle::ChangeBackground);
  registry.RegisterComponent<SliderToggle>().Method("OnValueChanged", &SliderToggle::OnValueChanged);
  registry.RegisterComponent<HiscorePresenter>()
      .Method("UpdateHighscore", &HiscorePresenter::UpdateHighscore)
      .Method("UpdateCurrentScore", &HiscorePresenter::UpdateCurrentScore);
  registry.RegisterComponent<LevelLabel>();
  registry.RegisterComponent<RunProgress>();
  // Both methods write the same text: UpdateDiamonds turns a number into a string and passes it to
  // ForceSetText.
  registry.RegisterComponent<ResourcePresenter>()
      .Method("UpdateDiamonds", &ResourcePresenter::UpdateDiamonds)
      .Method("ForceSetText", &ResourcePresenter::ForceSetText);
}

}  // namespace tr
