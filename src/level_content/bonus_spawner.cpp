/*
 * Gives a bonus to a player who reaches the gate below its target level. Contacts that yield no
 * level leave the gate ready; the first one that does settles it.
 */
#include "level_content/bonus_spawner.h"

#include "level_content/bonus_drop.h"
#include "level_content/player_level_reading.h"
#include "platform/core/field_visitor.h"
#include "run/box.h"

namespace tr {

void BonusSpawner::Describe(FieldVisitor& v) {
  Field(v, "targetLevel", targetLevel);
  Field(v, "spawnPoint", spawnPoint);
  Field(v, "reserve", reserve);
  Field(v, "ready", ready);
}

void BonusSpawner::OnTriggerEnter(Collider& other) {
  if (std::optional<int> level = ReadPlayerLevel(other, reserve)) HandleLevel(*level);
}

void BonusSpawner::HandleLevel(int level) {
  if (ready && level < targetLevel && spawnPoint) DropBonus(spawnPoint->transform());
  // Spent even when nothing drops: with targetLevel 5, a first reading of 5 means a later 3 gets
  // no bonus.
  ready = false;
}

}  // namespace tr
