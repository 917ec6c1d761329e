/*
 * Loads the sound and vibration switches from the settings record, then sends each later change
 * back to it. Start must find the level manager's settings first; without them no listener is
 * added and both setters do nothing.
 */
#include "ui/settings_panel.h"

#include "level_flow/level_manager.h"
#include "persistence/settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace tr {

void SettingsPanel::Describe(FieldVisitor& v) {
  Window::Describe(v);
  Field(v, "sound", sound);
  Field(v, "vibro", vibro);
  Field(v, "rateUs", rateUs);
}

void SettingsPanel::Start() {
  LevelManager* manager = LevelManager::instance.Get();
  // A borrowed pointer: the level manager's smart pointer keeps the record, and the panel must not
  // delete it.
  settings = manager ? manager->settings.get() : nullptr;
  if (!settings) {
    Log::Error("[WARN] The settings panel found no level manager with settings; the switches do nothing");
    return;
  }
  Ref<SettingsPanel> self(this);
  // Setting a switch before listening does not write the record back.
  if (sound) {
    sound->SetIsOn(settings->sound());
    sound->onValueChanged.AddListener([self](const EventArg& arg) {
      if (const bool* on = std::get_if<bool>(&arg); on && self) self->SetSound(*on);
    });
  }
  if (vibro) {
    vibro->SetIsOn(settings->vibro());
    vibro->onValueChanged.AddListener([self](const EventArg& arg) {
      if (const bool* on = std::get_if<bool>(&arg); on && self) self->SetVibro(*on);
    });
  }
}

void SettingsPanel::Show() {
  gameObject().SetActive(true);
  ReportOpen();
  // Checked at each showing, so a rating given since the last one counts. This only hides the
  // button; nothing here brings it back.
  if (rateUs && Prefs::GetInt(RATE_US_STARS, 0) >= 5) rateUs->gameObject().SetActive(false);
}

void SettingsPanel::Hide() {
  gameObject().SetActive(false);
  ReportClosed();
}

void SettingsPanel::SetSound(bool value) {
  if (!settings) return;
  // The switch means sound on while the listener takes paused, hence the negation.
  AudioListener::SetPaused(!value);
  settings->SetParameter(Settings::SOUND, value);
}

void SettingsPanel::SetVibro(bool value) {
  if (settings) settings->set_vibro(value);
}

}  // namespace tr
