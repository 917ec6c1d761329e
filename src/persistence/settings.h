#pragma once

namespace tr {

// The sound and vibration switches: bits of one integer in the preferences, applied to the
// audio listener and the haptics.
class Settings {
 public:
  static constexpr int SOUND = 1;
  static constexpr int VIBRO = 4;
  static constexpr const char* SETTINGS = "settings";

  Settings();

  void Init();
  bool sound() const { return GetParameter(SOUND); }
  void set_sound(bool value);
  bool vibro() const { return GetParameter(VIBRO); }
  void set_vibro(bool value);

  bool GetParameter(int mask) const { return (mask & config) > 0; }
  void SetParameter(int mask, bool value);
  void Save();

  int config = -1;  // a set bit means "on"; unknown bits are kept
};

}  // namespace tr
