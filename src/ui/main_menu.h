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

  void Describe(FieldVisitor& v) override;
  void Start() override;

  void Open() override;
  void Close() override;
  void Play() { Close(); }
};

}  // namespace tr
