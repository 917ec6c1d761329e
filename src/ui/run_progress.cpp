#include "ui/run_progress.h"

#include "level_flow/level_manager.h"
#include "platform/core/field_visitor.h"
#include "run/player.h"
#include "ui/hiscore_presenter.h"

namespace tr {

void RunProgress::Describe(FieldVisitor& v) {
  Field(v, "presenter", presenter);
  Field(v, "player", player);
}

void RunProgress::LateUpdate() {
  if (!player)
    if (LevelManager* manager = LevelManager::instance.Get()) player = manager->player;
  if (!player || !presenter) return;
  // Again when the road's top level arrives (the level manager sets it up after the HUD wakes).
  int level = player->GetActualLevel();
  if (level == shown_ && presenter->maxLevel == shownMax_) return;
  shown_ = level;
  shownMax_ = presenter->maxLevel;
  presenter->UpdateCurrentScore(level);
}

}  // namespace tr
