#pragma once

namespace tr {

class Transform;

// Drops the level manager's bonus template at a spawn point's pose, at the scene root.
void DropBonus(const Transform& at);

}  // namespace tr
