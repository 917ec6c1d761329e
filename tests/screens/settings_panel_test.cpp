/*
 * Drives a settings panel through its toggles and follows each change to the places it must reach:
 * the stored preference, the global audio and haptics switches, the slash image and the animated
 * knob. The panel is built by hand but uses the real switch animation from the game's assets.
 * Build() can run twice in one test, which stands for loading the scene again with the preferences
 * kept.
 */
#include "level_flow/level_manager.h"
#include "persistence/settings.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_system.h"
#include "platform/anim/register_anim_types.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/asset_database.h"
#include "platform/sdk/haptics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "screens_fixture.h"
#include "ui/setting_toggle.h"
#include "ui/settings_panel.h"
#include "ui/slider_toggle.h"
#include "ui/window_controller.h"

namespace tr::test {
namespace {

// A level manager (which makes the settings record), a window controller and a settings panel
// with two sliding switches, each dressed as in the game's template.
class SettingsPanelTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    RegisterAnimTypes();
    InstallAnimation(engine);
    AssetDatabase::SetRoot(TWINROAD_ASSET_DIR);
    Build();
  }
  // Audio pause and haptics are global and outlive the engine, and the tests switch both off, so
  // they are put back here for the next test.
  void TearDown() override {
    AudioListener::SetPaused(false);
    Haptics::SetEnabled(true);
    ScreensTest::TearDown();
  }
  // The panel is wired while active and then hidden, so each test begins with it closed and opens
  // it with Show(). A second call needs the old root objects destroyed first; it then points the
  // fixture's fields at the new ones.
  void Build() {
    Make<LevelManager>("Level Manager");
    controller = Make<WindowController>("Windows");
    panel = Make<SettingsPanel>("Settings");
    sound = Switch("Sound");
    vibro = Switch("Vibro");
    rate = Make<Button>("RateUs", &panel->transform());
    panel->sound = sound;
    panel->vibro = vibro;
    panel->rateUs = rate;
    panel->gameObject().SetActive(false);
    Frames();
  }
  // Builds one switch as a track with two children. The names "Knob" and "Off" matter: KnobX and
  // SlashShown find the children by them.
  Toggle* Switch(const char* name) {
    auto* track = Make<Image>(name, &panel->transform());
    auto* knob = Make<RectTransform>("Knob", &track->transform());
    (void)knob;
    auto* toggle = track->gameObject().AddComponent<Toggle>();
    auto* slash = Make<Image>("Off", &track->transform());
    auto* dress = track->gameObject().AddComponent<SettingToggle>();
    dress->background = slash;
    auto* animator = track->gameObject().AddComponent<Animator>();
    std::string error;
    animator->controller = AssetDatabase::Load<RuntimeAnimatorController>("ui/animation/switch.json", &error);
    EXPECT_TRUE(animator->controller) << error;
    // The open panel sets the time scale to 0, so an animator on scaled time would never move the
    // knob.
    animator->updateMode = "unscaled";
    auto* slider = track->gameObject().AddComponent<SliderToggle>();
    slider->toggle = toggle;
    slider->animation = animator;
    return toggle;
  }
  float KnobX(Toggle* t) const {
    return t->transform().Find("Knob")->gameObject().GetComponent<RectTransform>()->anchoredPosition.x;
  }
  bool SlashShown(Toggle* t) const { return t->transform().Find("Off")->gameObject().GetComponent<Image>()->enabled(); }

  WindowController* controller = nullptr;
  SettingsPanel* panel = nullptr;
  Toggle* sound = nullptr;
  Toggle* vibro = nullptr;
  Button* rate = nullptr;
};

TEST_F(SettingsPanelTest, SwitchesAreStoredAndApplied) {
  panel->Show();
  Frames();
  EXPECT_TRUE(sound->isOn);
  // The fallback is 0, so reading -1 proves that a record exists. In -1 every bit is set, meaning
  // everything is on; switching sound off clears the lowest bit and gives -2, and vibro then
  // clears its own bit from that.
  EXPECT_EQ(Prefs::GetInt(Settings::SETTINGS, 0), -1);  // showing the stored state writes nothing new

  sound->SetIsOn(false);
  EXPECT_TRUE(AudioListener::Paused());
  EXPECT_EQ(Prefs::GetInt(Settings::SETTINGS, 0), -2);
  vibro->SetIsOn(false);
  EXPECT_FALSE(Haptics::Enabled());
  EXPECT_EQ(Prefs::GetInt(Settings::SETTINGS, 0), -2 & ~Settings::VIBRO);
  EXPECT_TRUE(SlashShown(sound));

  // The next load of the scene reads the record back.
  for (GameObject* root : {&panel->gameObject(), &controller->gameObject(), engine.Find("Level Manager")})
    engine.Destroy(root);
  Frames();
  // Audio is still paused from the first half of the test. Clearing it here means that the pause
  // seen after Build() can only come from the stored record.
  AudioListener::SetPaused(false);
  Build();
  EXPECT_TRUE(AudioListener::Paused());
  panel->Show();
  Frames();
  EXPECT_FALSE(sound->isOn);
  EXPECT_FALSE(vibro->isOn);
  EXPECT_TRUE(SlashShown(vibro));
}

TEST_F(SettingsPanelTest, TheKnobSlidesAndStartsOverAtTheRightEnd) {
  panel->Show();
  Frames(2);
  EXPECT_FLOAT_EQ(KnobX(sound), 36.0f);
  sound->SetIsOn(false);
  // Three frames are 0.05 s, short enough to catch the knob between its ends at 36 and -36. The 30
  // frames after that, another 0.5 s, must be enough to finish the slide.
  Frames(3);
  float sliding = KnobX(sound);
  EXPECT_LT(sliding, 36.0f);
  EXPECT_GT(sliding, -36.0f);  // on its way, under a paused game
  Frames(30);
  EXPECT_FLOAT_EQ(KnobX(sound), -36.0f);

  panel->Hide();
  Frames();
  panel->Show();
  Frames();
  EXPECT_FLOAT_EQ(KnobX(sound), -36.0f);  // no slide from the wrong end when shown again
}

TEST_F(SettingsPanelTest, ThePanelPausesAndRateUsHidesAfterFiveStars) {
  panel->Show();
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(rate->gameObject().activeSelf());
  panel->Hide();
  EXPECT_EQ(timeScale(), 1.0f);

  // The stars are changed while the panel is hidden, so the button's state has to be worked out
  // anew at each Show(): 4 stars keep it, 5 hide it.
  Prefs::SetInt(SettingsPanel::RATE_US_STARS, 4);
  panel->Show();
  EXPECT_TRUE(rate->gameObject().activeSelf());
  panel->Hide();
  Prefs::SetInt(SettingsPanel::RATE_US_STARS, 5);
  panel->Show();
  EXPECT_FALSE(rate->gameObject().activeSelf());
  // Escape must have the same effect as Hide(): the panel goes inactive and time runs again.
  Key("escape");
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
}  // namespace tr::test
