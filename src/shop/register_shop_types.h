#pragma once

namespace tr {

// Registers the skin shops, their screen, the appliers and the cube snapshot rig.
void RegisterShopTypes();

}  // namespace tr
