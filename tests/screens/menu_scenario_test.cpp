#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "game_screens_fixture.h"
#include "persistence/settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "run/player.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/slider.h"
#include "ui/hiscore_presenter.h"
#include "ui/levels_menu.h"
#include "ui/main_menu.h"
#include "ui/settings_panel.h"

namespace tr::test {
namespace {

// A player's way through the main menu and the settings, by taps through the automation
// driver (the pointer goes through the interface as a finger's would).
class MenuScenarioTest : public GameScreensTest {
 protected:
  void SetUp() override {
    Start(AppOptions::Display::None);
    ASSERT_TRUE(booted);
    // What the scene sets where it places the menu.
    Get<MainMenu>("MainMenu").settingsPanel = &Get<SettingsPanel>("SettingsPanel");
    driver = std::make_unique<Driver>(*app_);
  }
  void TearDown() override {
    driver.reset();
    AudioListener::SetPaused(false);
    GameScreensTest::TearDown();
  }
  nlohmann::json Send(nlohmann::json command) {
    auto answer = nlohmann::json::parse(driver->Handle(command.dump()));
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
    return answer;
  }
  // The driver's input reaches the game after the interface has polled, so the click lands
  // one frame after the tap's answer.
  void Tap(const std::string& path) {
    Send({{"cmd", "tap"}, {"path", "Canvas/" + path}});
    Step(1);
  }
  void Step(int frames) { Send({{"cmd", "step"}, {"frames", frames}}); }
  float PlayerZ() { return engine().Find("Player")->transform().position().z; }
  float timeScale() { return engine().time().timeScale; }

  std::unique_ptr<Driver> driver;
};

TEST_F(MenuScenarioTest, TheRunWaitsUnderTheMenuUntilPlay) {
  Step(30);
  EXPECT_EQ(Get<Text>("GamePanel/HUD/Safe/Level").text, "LEVEL 1");  // a fresh install plays the first slot
  float before = PlayerZ();
  Step(30);
  EXPECT_EQ(PlayerZ(), before);
  EXPECT_EQ(timeScale(), 0.0f);

  Tap("MainMenu/Safe/Play");
  EXPECT_FALSE(Object("MainMenu").activeSelf());
  EXPECT_EQ(timeScale(), 1.0f);
  Step(60);
  EXPECT_GT(PlayerZ(), before);  // the cube runs
  // The HUD's progress follows the player's cube against the road's top level.
  auto& player = *engine().Find("Player")->GetComponent<Player>();
  auto& hud = Get<HiscorePresenter>("GamePanel/HUD");
  ASSERT_GT(hud.maxLevel, 0);
  EXPECT_FLOAT_EQ(Get<Slider>("GamePanel/HUD/Safe/Progress").value,
                  std::min(1.0f, static_cast<float>(player.GetActualLevel()) / static_cast<float>(hud.maxLevel)));
  EXPECT_TRUE(Get<Toggle>("GamePanel/HUD/Safe/Progress/Star1").isOn);
}

TEST_F(MenuScenarioTest, SettingsOpenFromTheMenuSwitchSoundAndCloseWithEscape) {
  Step(2);
  Tap("MainMenu/Safe/Settings");
  ASSERT_TRUE(Object("SettingsPanel").activeSelf());
  Step(2);
  Tap("SettingsPanel/Card/SoundRow/Switch");
  EXPECT_FALSE(Get<Toggle>("SettingsPanel/Card/SoundRow/Switch").isOn);
  EXPECT_TRUE(AudioListener::Paused());
  EXPECT_EQ(Prefs::GetInt(Settings::SETTINGS, 0), -2);

  Send({{"cmd", "key"}, {"key", "escape"}});
  Step(1);
  EXPECT_FALSE(Object("SettingsPanel").activeSelf());
  EXPECT_TRUE(Object("MainMenu").activeSelf());
  EXPECT_EQ(timeScale(), 0.0f);  // the menu still holds the run

  Step(45);  // past the menu's button blocker
  Send({{"cmd", "key"}, {"key", "return"}});  // Enter presses play
  Step(1);
  EXPECT_FALSE(Object("MainMenu").activeSelf());
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(MenuScenarioTest, TheLevelsButtonOpensTheLevelsMenuWithItsGrid) {
  Get<MainMenu>("MainMenu").levelsMenu = &Get<LevelsMenu>("LevelsMenu");
  Step(2);
  Tap("MainMenu/Safe/Levels");
  ASSERT_TRUE(Object("LevelsMenu").activeSelf());
  EXPECT_GT(Get<LevelsMenu>("LevelsMenu").grid->transform().childCount(), 0);
  EXPECT_EQ(timeScale(), 0.0f);
}

// A double tap on the menu's buttons changes one screen: the blocker holds the others off.
TEST_F(MenuScenarioTest, ADoubleTapOpensOneScreen) {
  Step(2);
  Tap("MainMenu/Safe/Settings");
  Tap("SettingsPanel/Card/Close");
  EXPECT_FALSE(Object("SettingsPanel").activeSelf());
  Tap("MainMenu/Safe/Settings");  // within the blocker's 0.7 s: nothing
  EXPECT_FALSE(Object("SettingsPanel").activeSelf());
  Step(45);
  Tap("MainMenu/Safe/Settings");
  EXPECT_TRUE(Object("SettingsPanel").activeSelf());
}

}  // namespace
}  // namespace tr::test
