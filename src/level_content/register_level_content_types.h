#pragma once

namespace tr {

// Registers the level, catalogue, level changer, road builders and road placement types.
void RegisterLevelContentTypes();

}  // namespace tr
