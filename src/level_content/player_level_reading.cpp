/*
 * Answers at once for the centre cube, but pairs side cubes through reserve, which the caller must
 * keep between contacts.
 */
#include "level_content/player_level_reading.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "run/box.h"
#include "run/ghost_box.h"

namespace tr {

std::optional<int> ReadPlayerLevel(Collider& other, Ref<Box>& reserve) {
  GameObject& object = other.gameObject();
  if (GhostBox* center = object.GetComponent<GhostBox>()) return center->level;
  Box* cube = object.GetComponent<Box>();
  if (cube == nullptr || !cube->IsPlayer()) return std::nullopt;
  if (!reserve) {
    reserve = cube;
    return std::nullopt;
  }
  // Sides 3 and 3 read as 4, sides 3 and 5 as 3.
  const int low = std::min(cube->level, reserve->level);
  return cube->level == reserve->level ? low + 1 : low;
}

}  // namespace tr
