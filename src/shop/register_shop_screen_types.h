#pragma once

namespace tr {

// The item lists, adapters, the shop screen, the appliers and the cube shapes.
void RegisterShopScreenTypes();

}  // namespace tr
