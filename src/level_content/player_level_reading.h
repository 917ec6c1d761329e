#pragma once
#include <optional>

#include "platform/core/object.h"

namespace tr {

class Box;
class Collider;

// The player's merged level as a gate on the road reads it: the centre cube's level, or, once
// both side cubes have passed, the smaller side level plus 1 when the two are equal. The first
// side cube is kept in reserve; colliders that are not the player's are ignored.
std::optional<int> ReadPlayerLevel(Collider& other, Ref<Box>& reserve);

}  // namespace tr
