#pragma once
#include "ui/window.h"

namespace tr {

// The game scene's start screen (play, levels, shop, settings under the HUD). It stands over
// the level at every load but a continue, holding the run until the player presses play.
class MainMenu : public Window {
  TR_COMPONENT(MainMenu)
 public:
  // Whether the run waits under the menu (the menu then counts as an open window).
  bool holdsRun = true;
  // The windows its buttons open; set where the menu is placed in the scene.
  Ref<Window> settingsPanel;
  Ref<Window> levelsMenu;

  void Describe(FieldVisitor& v) override;
  void Start() override;

  void Open() override;
  void Close() override;
  void Play() { Close(); }
  void OpenSettings() { OpenWindow(settingsPanel); }
  void OpenLevels();

 private:
  static void OpenWindow(const Ref<Window>& window);
};

}  // namespace tr
