/*
 * Publishes the most recently woken manager as the live instance and hides the game panel on a
 * loss.
 */
#include "level_flow/level_manager.h"

#include "platform/core/field_visitor.h"
#include "platform/core/log.h"

namespace tr {

void LevelManager::Describe(FieldVisitor& v) { Field(v, "gamePanel", gamePanel); }

void LevelManager::Awake() { instance = this; }

void LevelManager::OnDestroy() {
  // A newer manager may already have taken the slot, and its entry must stay.
  if (instance.Get() == this) instance = nullptr;
}

void LevelManager::Loose() {
  Log::Info("[LevelMnnager] Level lost");
  if (gamePanel) gamePanel->SetActive(false);
}

}  // namespace tr
