/*
 * The first player level that ReadPlayerLevel gets from a contact settles the gate, whether or not
 * a bonus is due.
 */
#include "level_content/level_helper.h"

#include "level_content/bonus_drop.h"
#include "level_content/player_level_reading.h"
#include "platform/core/field_visitor.h"
#include "run/box.h"

namespace tr {

void LevelHelper::Describe(FieldVisitor& v) {
  Field(v, "prefab", prefab);
  Field(v, "targetLevel", targetLevel);
  Field(v, "addiction", addiction);
  Field(v, "spawnPoints", spawnPoints);
  Field(v, "reserve", reserve);
}

void LevelHelper::OnTriggerEnter(Collider& other) {
  if (decided_) return;
  // A first side cube yields no level, so the gate waits for the second.
  if (std::optional<int> level = ReadPlayerLevel(other, reserve)) HandleLevel(*level);
}

void LevelHelper::HandleLevel(int level) {
  if (decided_) return;
  // Set before the drop, so a repeated call cannot drop twice.
  decided_ = true;
  if (level < targetLevel && !spawnPoints.empty() && spawnPoints.front()) DropBonus(spawnPoints.front()->transform());
  SetEnabled(false);
}

}  // namespace tr
