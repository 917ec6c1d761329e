/*
 * Places a copy of the level manager's bonus template at a given position and rotation. If the
 * manager, the template or its root is absent, it logs an error and drops nothing.
 */
#include "level_content/bonus_drop.h"

#include "level_flow/level_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace tr {

void DropBonus(const Transform& at) {
  LevelManager* manager = LevelManager::instance.Get();
  if (manager == nullptr || !manager->bonusPrefab || manager->bonusPrefab->root() == nullptr) {
    Log::Error("[Bonus] No bonus template on the level manager; nothing dropped");
    return;
  }
  Instantiate(*manager->bonusPrefab->root(), at.position(), at.rotation());
}

}  // namespace tr
