#pragma once

namespace tr {

// Windows and their pause, the main menu, the HUD, the settings panel.
void RegisterWindowTypes();

}  // namespace tr
