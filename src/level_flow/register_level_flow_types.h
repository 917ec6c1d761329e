#pragma once

namespace tr {

// Registers the level flow's components: the level manager and what drives a level.
void RegisterLevelFlowTypes();

}  // namespace tr
