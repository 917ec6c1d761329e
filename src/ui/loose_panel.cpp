/*
 * Runs the lose screen's two timers: one restarts the level by itself, the other reveals the
 * restart button.
 */
#include "ui/loose_panel.h"

#include "level_flow/level_manager.h"
#include "platform/core/field_visitor.h"
#include "ui/menu_adverts.h"

namespace tr {

void LoosePanel::Describe(FieldVisitor& v) {
  Field(v, "delay", delay);
  Field(v, "restartDelay", restartDelay);
  Field(v, "restart", restart);
}

void LoosePanel::Open() {
  gameObject().SetActive(true);
  autoRestart = StartRoutine(AutoRestart());
  // Hidden again at each opening, until ShowRestart's wait is over.
  if (restart) restart->SetActive(false);
  StartRoutine(ShowRestart());
}

Routine LoosePanel::AutoRestart() {
  co_await WaitForSeconds{delay};
  Restart();
}

Routine LoosePanel::ShowRestart() {
  co_await WaitForSecondsRealtime{restartDelay};
  if (restart) restart->SetActive(true);
}

void LoosePanel::Restart() {
  if (autoRestart) StopRoutine(autoRestart);
  autoRestart = {};
  // The level manager is looked up when the advert closes, and the panel is not captured, so it
  // may be gone by then.
  MenuAdverts::Current().TryShowInterstitial("restart_failed_view", [] {
    if (LevelManager::instance) LevelManager::instance->ExitLooseScreen();
  });
}

// Stops only the automatic restart; the button still appears.
void LoosePanel::CancelDelayReset() {
  if (autoRestart) StopRoutine(autoRestart);
  autoRestart = {};
}

}  // namespace tr
