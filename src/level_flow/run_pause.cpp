/*
 * Opens the menu on request, but only while a run is going on.
 */
#include "level_flow/run_pause.h"

#include "platform/core/field_visitor.h"
#include "run/player.h"
#include "ui/window.h"

namespace tr {

void RunPause::Describe(FieldVisitor& v) {
  Field(v, "menu", menu);
  Field(v, "player", player);
  Field(v, "gamePanel", gamePanel);
}

bool RunPause::InRun() const {
  // An announced finish already counts as off the run, even with the player still enabled.
  if (!player || !player->enabled() || player->AnnouncedFinish()) return false;
  return !gamePanel || gamePanel->activeInHierarchy();
}

void RunPause::Pause() {
  if (menu && InRun()) menu->Open();
}

}  // namespace tr
