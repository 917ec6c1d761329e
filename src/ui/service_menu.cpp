/*
 * Counts presses on a button and opens a panel of test tools if a marker file was found at Start.
 * Its actions write to the level progress or to Prefs, change the camera background or open the
 * advert debugger. Opening and closing are reported through Window.
 */
#include "ui/service_menu.h"

#include <algorithm>
#include <charconv>

#include "level_flow/level_manager.h"
#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/render/camera.h"
#include "platform/sdk/reachability.h"
#include "platform/storage/file_system.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/input_field.h"
#include "ui/menu_adverts.h"

namespace tr {

void ServiceMenu::Describe(FieldVisitor& v) {
  Window::Describe(v);
  Field(v, "targetTouchecs", targetTouchecs);
  Field(v, "devPanel", devPanel);
  Field(v, "levelField", levelField);
  Field(v, "baseColor", baseColor);
  Field(v, "customColor", customColor);
}

void ServiceMenu::Start() { devMode = FileSystem::Exists(FileSystem::DataFolder() / DEVELOPER_FILE); }

void ServiceMenu::ButtonPress() {
  // With a target of 10, nine presses only count and the tenth goes on. The count restarts at zero
  // even if EnterDevMode then refuses.
  if (++pressCount < targetTouchecs) return;
  pressCount = 0;
  EnterDevMode();
}

void ServiceMenu::EnterDevMode() {
  if (!devMode) return;
  if (devPanel) devPanel->SetActive(true);
  ReportOpen();
  // The level field doubles as a readout of the current network state until a number is typed over
  // it.
  if (levelField) levelField->SetText(Reachability::Name(Reachability::Current()));
}

// Reports the window closed but leaves devPanel as it is; Close also hides it.
void ServiceMenu::ExitDevMode() { ReportClosed(); }

void ServiceMenu::Close() {
  ReportClosed();
  if (devPanel) devPanel->SetActive(false);
}

std::optional<int> ServiceMenu::ParseLevel(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a leading minus but not a plus, so the plus is cut off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: " +12 " gives 12, while "12a", an empty field or a number too
  // large for int gives none.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void ServiceMenu::TryStartLevel() {
  ReportClosed();
  if (levelField && LevelManager::instance) {
    if (std::optional<int> number = ParseLevel(levelField->text)) {
      auto& progress = LevelManager::instance->Progress();
      // The field counts levels from 1 and the record from 0: 5 is stored as 4, and 0 is raised
      // from -1 to 0.
      progress.Data().currentLevel = std::max(*number - 1, 0);
      progress.Save();
    }
  }
  // The scene loads even when no number could be read, with the saved level unchanged.
  Engine::Current().scenes().LoadScene(LevelManager::GAME_SCENE);
}

void ServiceMenu::SetDevBg(bool isOn) {
  Prefs::SetInt(DEV, isOn ? 1 : 0);
  if (Camera* camera = Camera::main()) camera->backgroundColor = isOn ? customColor : baseColor;
}

void ServiceMenu::SetBodyType(int selectedIndex) { Prefs::SetInt(PERSON, selectedIndex); }

void ServiceMenu::ShowAdDebugger() { MenuAdverts::Current().ShowMediationDebugger(); }

}  // namespace tr
