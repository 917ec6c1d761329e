/*
 * Keeps on/off options as bits of one stored integer and passes changes to the audio listener and
 * the haptics.
 */
#include "persistence/settings.h"

#include "platform/audio/audio_listener.h"
#include "platform/sdk/haptics.h"
#include "platform/storage/key_value_store.h"

namespace tr {

Settings::Settings() { Init(); }

void Settings::Init() {
  // The default -1 has all bits set, so each option starts with its bit on.
  config = Prefs::GetInt(SETTINGS, -1);
  bool soundOn = GetParameter(SOUND);
  AudioListener::SetPaused(!soundOn);
  SetParameter(SOUND, soundOn);
  set_vibro(GetParameter(VIBRO));
}

void Settings::set_sound(bool value) {
  AudioListener::SetPaused(!value);
  SetParameter(SOUND, value);
}

void Settings::set_vibro(bool value) {
  Haptics::SetEnabled(value);
  SetParameter(VIBRO, value);
}

void Settings::SetParameter(int mask, bool value) {
  // Clears the mask's bits, then sets them again if value is true: config 7 with mask 2 and false
  // gives 5.
  config = (value ? mask : 0) | (config & ~mask);
  Save();
}

void Settings::Save() { Prefs::SetInt(SETTINGS, config); }

}  // namespace tr
