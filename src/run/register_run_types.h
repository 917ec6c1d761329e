#pragma once

namespace tr {

// Registers the run's components and assets (cubes, player, scheme, feedback).
void RegisterRunTypes();

}  // namespace tr
