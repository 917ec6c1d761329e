/*
 * Drives ServiceMenu through its public methods: counted taps open a developer panel that stops
 * game time, and the panel's controls change saved progress, preferences and the camera colour.
 * MakeMenu builds the objects by hand and runs one frame before a test touches the menu. Results
 * that must outlast the menu are read back through a fresh ProgressLoader or through Prefs, not
 * from the menu itself.
 */
#include <fstream>

#include "menus_fixture.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/sdk/reachability.h"
#include "platform/ui/input_field.h"
#include "ui/service_menu.h"

namespace tr::test {
namespace {

class ServiceMenuTest : public MenusFixture {
 protected:
  // The presence of developer.txt is what counts, as it is written empty. It is created before the
  // component, so it is there whenever the menu looks for it.
  ServiceMenu* MakeMenu(bool developerFile) {
    if (developerFile) std::ofstream(folder / "developer.txt") << "";
    GameObject* root = engine.CreateGameObject("ServiceMenu");
    auto* menu = root->AddComponent<ServiceMenu>();
    menu->devPanel = engine.CreateGameObject("DevPanel", &root->transform());
    menu->devPanel->SetActive(false);
    menu->levelField = engine.CreateGameObject("LevelField", &menu->devPanel->transform())->AddComponent<InputField>();
    Frames(1);
    return menu;
  }
};

TEST_F(ServiceMenuTest, TenthTapOpensThePanelOnlyWithTheDeveloperFile) {
  ServiceMenu* menu = MakeMenu(true);
  Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  for (int i = 0; i < 9; ++i) menu->ButtonPress();
  EXPECT_FALSE(menu->devPanel->activeSelf());
  menu->ButtonPress();
  EXPECT_TRUE(menu->devPanel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(menu->levelField->text, "ReachableViaLocalAreaNetwork");

  menu->Close();
  EXPECT_FALSE(menu->devPanel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Closing leaves no taps over: nine more are again too few, and the tenth opens the panel.
  for (int i = 0; i < 9; ++i) menu->ButtonPress();
  EXPECT_FALSE(menu->devPanel->activeSelf());
  menu->ButtonPress();
  EXPECT_TRUE(menu->devPanel->activeSelf());
}

TEST_F(ServiceMenuTest, WithoutTheFileTheCountWrapsAndNothingOpens) {
  ServiceMenu* menu = MakeMenu(false);
  // The count starts over at the tenth and twentieth tap, so 23 taps leave 3.
  for (int i = 0; i < 23; ++i) menu->ButtonPress();
  EXPECT_FALSE(menu->devPanel->activeSelf());
  EXPECT_EQ(menu->pressCount, 3);
  EXPECT_FALSE(controller->AnyOpen());
}

TEST_F(ServiceMenuTest, LevelFieldJumpsToTheLevelShown) {
  ServiceMenu* menu = MakeMenu(true);
  struct Case {
    const char* text;
    int currentLevel;
  };
  // The field holds the level as shown, counted from one, and progress stores it from zero: "12"
  // becomes 11. Spaces around the number and a plus sign are accepted.
  for (const Case& c : {Case{"12", 11}, Case{" 7 ", 6}, Case{"+3", 2}, Case{"1", 0}, Case{"0", 0}, Case{"-5", 0},
                        Case{"abc", 0}, Case{"4x", 0}, Case{"", 0}, Case{"99999999999", 0}}) {
    // Saving a zero first keeps the result of the previous case from passing as the result of this
    // one.
    manager->Progress().Data().currentLevel = 0;
    manager->Progress().Save();
    menu->levelField->SetText(c.text);
    menu->TryStartLevel();
    // A new loader reads the file, so this holds only if TryStartLevel saved the level.
    EXPECT_EQ(ProgressLoader<Progression>(Progression::Fresh()).Data().currentLevel, c.currentLevel) << c.text;
    EXPECT_TRUE(ReloadRequested()) << c.text;
  }
  // Starting from 8 tells "left alone" from "set to zero", which the cases above cannot do.
  manager->Progress().Data().currentLevel = 8;
  manager->Progress().Save();
  menu->levelField->SetText("level");
  menu->TryStartLevel();
  EXPECT_EQ(ProgressLoader<Progression>(Progression::Fresh()).Data().currentLevel, 8) << "not a number: unchanged";
}

TEST_F(ServiceMenuTest, BackgroundAndBodyTypeAreStored) {
  ServiceMenu* menu = MakeMenu(true);
  auto* camera = engine.CreateGameObject("Main Camera")->AddComponent<Camera>();
  camera->gameObject().SetTag("MainCamera");
  ASSERT_EQ(Camera::main(), camera);
  menu->baseColor = {0.1f, 0.2f, 0.3f, 1.0f};
  menu->customColor = {0.0f, 1.0f, 0.0f, 1.0f};
  menu->SetDevBg(true);
  // The fallback of -1 differs from both stored values, so a missing key cannot pass for "off".
  EXPECT_EQ(Prefs::GetInt("dev_bg", -1), 1);
  EXPECT_EQ(camera->backgroundColor, menu->customColor);
  menu->SetDevBg(false);
  EXPECT_EQ(Prefs::GetInt("dev_bg", -1), 0);
  EXPECT_EQ(camera->backgroundColor, menu->baseColor);
  menu->SetBodyType(2);
  EXPECT_EQ(Prefs::GetInt("person", -1), 2);
  menu->ShowAdDebugger();
  EXPECT_EQ(adverts.debuggerShown, 1);
}

}  // namespace
}  // namespace tr::test
