#pragma once
#include "ui/window.h"

namespace tr {

class Button;
class Settings;
class Toggle;

// The settings window: sound and vibration switches that go straight to the settings record,
// and the way to the rate-us dialog (hidden once the player gave five stars).
class SettingsPanel : public Window {
  TR_COMPONENT(SettingsPanel)
 public:
  static constexpr const char* RATE_US_STARS = "rate_us_stars";

  Ref<Toggle> sound;
  Ref<Toggle> vibro;
  Ref<Button> rateUs;  // may be empty

  void Describe(FieldVisitor& v) override;
  void Start() override;

  void Show();
  void Hide();
  void Open() override { Show(); }
  void Close() override { Hide(); }

  void SetSound(bool value);
  void SetVibro(bool value);

 private:
  Settings* settings = nullptr;
};

}  // namespace tr
