#pragma once

namespace tr {

// Registers the game's screens: windows, menus, the HUD and the developer panel.
void RegisterScreenTypes();

}  // namespace tr
