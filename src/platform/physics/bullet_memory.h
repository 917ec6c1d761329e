#pragma once

namespace tr {

// Bullet's allocations (collision algorithms and their pair caches, made whenever two bodies
// start to overlap) served from free lists that keep what was freed, so that a running game's
// physics stops asking the system for memory once it has seen its busiest moment. Installed
// before the first Bullet object of the process exists; safe to call again.
void InstallBulletMemory();

}  // namespace tr
