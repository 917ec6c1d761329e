/*
 * Offers a locked hard level for a rewarded advert or lets the player leave it. Open hides
 * offObjects and Close shows them again. Continue leads to OnLevelOpen only from the advert's
 * reward callback, while Skip hands over to the level manager.
 */
#include "ui/hard_level_dialog.h"

#include "level_flow/game_context.h"
#include "level_flow/level_manager.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "run/user_input.h"
#include "ui/menu_adverts.h"

namespace tr {

namespace {

// Saves at once, so the earned unlock is stored before anything else happens; without a game
// context it does nothing.
void UnlockCurrentHardLevel() {
  GameContext* context = GameContext::instance();
  if (!context) return;
  context->HardLevelProgression().Data().SetLevelUnlocked(context->HardLevelId());
  context->HardLevelProgression().Save();
}

}  // namespace

void HardLevelDialog::Describe(FieldVisitor& v) {
  Window::Describe(v);
  Field(v, "offObjects", offObjects);
}

void HardLevelDialog::Open() {
  gameObject().SetActive(true);
  ReportOpen();
  for (const Ref<GameObject>& object : offObjects)
    if (object) object->SetActive(false);
}

void HardLevelDialog::Continue() {
  if (!Tools::UserInput::IsOneTap()) return;
  // The callback may run after this dialog is gone, so it holds a Ref and tests it instead of
  // using a bare this.
  MenuAdverts::Current().ShowRewarded(
      [dialog = Ref<HardLevelDialog>(this)] {
        if (dialog) {
          dialog->OnLevelOpen();
          return;
        }
        // The scene went while the advert played: the unlock is earned all the same, but the
        // level start belongs to a level manager that no longer exists.
        Log::Error("[CRITICAL] No scene");
        UnlockCurrentHardLevel();
      },
      "hard_level");
}

void HardLevelDialog::Skip() {
  if (!Tools::UserInput::IsOneTap()) return;
  // Only reports the closing: the dialog stays visible and offObjects stay hidden while
  // HardLevelExit takes over.
  ReportClosed();
  if (LevelManager::instance) LevelManager::instance->HardLevelExit();
}

void HardLevelDialog::OnLevelOpen() {
  Close();
  if (LevelManager::instance) LevelManager::instance->TrackLevelStartedDelayed();
  UnlockCurrentHardLevel();
}

void HardLevelDialog::Close() {
  // Without a controller the dialog stays up, but OnLevelOpen still goes on to the unlock.
  if (!Controller()) {
    Log::Error("[CRITICAL] No scene");
    return;
  }
  gameObject().SetActive(false);
  ReportClosed();
  for (const Ref<GameObject>& object : offObjects)
    if (object) object->SetActive(true);
}

}  // namespace tr
