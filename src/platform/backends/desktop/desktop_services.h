#pragma once
#include <filesystem>

namespace tr {

// The device services the desktop offers the game: rumble on a haptic device where one is
// plugged in, opening addresses in the system's browser, the network state, and the
// per-user folder for the player's data.
void InstallDesktopServices();
// SDL's per-user preference folder for the game; empty when SDL cannot give one.
std::filesystem::path DesktopDataFolder();

}  // namespace tr
