/*
 * Connects the game's haptics, URL opening and network state to the desktop, mostly through SDL,
 * and finds the folder for player data. Without a usable rumble device no haptics backend is set.
 */
#include "platform/backends/desktop/desktop_services.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/reachability.h"
#include "platform/sdk/url_opener.h"

namespace tr {
namespace {

SDL_Haptic* OpenRumble() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    // All three steps must succeed for a device to be chosen; one that opens but cannot rumble is
    // closed before the next is tried.
    if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) return haptic;
    if (haptic) SDL_HapticClose(haptic);
  }
  return nullptr;
}

// Strength runs from 0 to 1 and length is in milliseconds; both grow from Light through Soft to
// Heavy.
void Rumble(SDL_Haptic* haptic, HapticType type) {
  switch (type) {
    case HapticType::Light:
      SDL_HapticRumblePlay(haptic, 0.25f, 20);
      break;
    case HapticType::Soft:
      SDL_HapticRumblePlay(haptic, 0.4f, 35);
      break;
    case HapticType::Heavy:
      SDL_HapticRumblePlay(haptic, 0.8f, 70);
      break;
  }
}

}  // namespace

void InstallDesktopServices() {
  if (SDL_Haptic* haptic = OpenRumble()) {
    // The lambda keeps the raw handle, so the device has to stay open while this backend is set.
    Haptics::SetBackend([haptic](HapticType type) { Rumble(haptic, type); });
    Log::Info(std::string("[Haptics] rumble on ") + SDL_HapticName(SDL_HapticIndex(haptic)));
  }
  // UrlOpener has already checked the scheme; SDL hands the address to the system.
  UrlOpener::SetBackend([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  Reachability::Detect();
}

std::filesystem::path DesktopDataFolder() {
  char* path = SDL_GetPrefPath("Twinroad", "Twinroad");
  if (!path) return {};
  std::filesystem::path folder(path);
  // SDL allocated the string, so SDL frees it, after the path has made its own copy.
  SDL_free(path);
  return folder;
}

}  // namespace tr
