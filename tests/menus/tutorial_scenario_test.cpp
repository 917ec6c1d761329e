/*
 * Plays the whole tutorial in simulated frames of a sixtieth of a second, answering hints by
 * button or by tap. The fixture points saves at a temporary folder and installs the platform
 * systems into its own engine. The test loop runs frames until a stage appears, notes its name,
 * dismisses it and goes on. Afterwards the order of stages, the player's level and the saved
 * result are checked.
 */
#include <string>
#include <vector>

#include "level_flow/tutorial_level.h"
#include "level_flow/tutorial_stage.h"
#include "menus_fixture.h"
#include "tutorial_game.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "run/player.h"
#include "ui/main_menu.h"

namespace tr::test {
namespace {

// The shipped tutorial in the game scene, played the way its hints say.
class TutorialScenarioTest : public ::testing::Test {
 protected:
  // The data folder is set before Prefs is reopened, so preferences come from the new folder. The
  // random suffix keeps runs apart.
  TutorialScenarioTest() {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("twinroad-tutorial-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    FileSystem::SetDataFolder(folder);
    Prefs::Reopen();
    RegisterGameTypes();
    AssetDatabase::SetRoot(TWINROAD_ASSET_DIR);
    InstallPlatformSystems(engine);
    Input::Reset();
  }
  // Objects are destroyed, and the pending destroys processed, while their assets are still
  // loaded. The folder is removed through the overload that reports into ec, so a file that cannot
  // be deleted does not throw out of the destructor.
  ~TutorialScenarioTest() override {
    engine.DestroySceneObjects();
    engine.ProcessDestroys();
    AssetDatabase::Clear();
    Input::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    Prefs::Reopen();
  }
  void Frame() {
    Input::BeginFrame();
    engine.Frame(1.0f / 60.0f);
  }
  // Press and release fall in separate frames, each after its own BeginFrame, so the game can see
  // the finger go down and then come up.
  void TapScreen() {
    glm::vec2 centre = Input::State().screenSize * 0.5f;
    Input::BeginFrame();
    Input::PointerPress(centre);
    engine.Frame(1.0f / 60.0f);
    Input::BeginFrame();
    Input::PointerRelease(centre);
    engine.Frame(1.0f / 60.0f);
  }

  std::filesystem::path folder;
  Engine engine;
};

TEST_F(TutorialScenarioTest, HintsLeadThroughSplitAbsorbMergeAndTheSpike) {
  std::string error;
  ASSERT_TRUE(LoadGameWithTutorial(engine, &error)) << error;
  Frame();
  if (auto* menu = engine.FindObjectOfType<MainMenu>()) menu->Play();
  ASSERT_TRUE(LevelManager::instance);
  auto* tutorial = dynamic_cast<TutorialLevel*>(LevelManager::instance->road.Get());
  ASSERT_NE(tutorial, nullptr);
  if (!WindowController::instance()) engine.CreateGameObject("Windows")->AddComponent<WindowController>();
  Player& player = *LevelManager::instance->player;

  // Distances count along each piece of road; the last piece is 86 m long.
  auto nearTheEnd = [&player] { return player.CurrentPath() == 2 && player.Distance() > 80.0f; };
  std::vector<std::string> shown;
  // The limit of 2400 passes turns a stuck runner into failed checks instead of an endless loop.
  // It counts passes, not frames: a pass that answers a stage runs 31 or 32 of them.
  for (int frame = 0; frame < 60 * 40 && !nearTheEnd(); ++frame) {
    if (!tutorial->stage) {
      Frame();
      continue;
    }
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The name is taken now because the stage reference is expected to be empty once the hint is
    // answered.
    shown.push_back(tutorial->stage->gameObject().name());
    for (int i = 0; i < 30; ++i) Frame();  // the player reads the hint; the game stands still
    if (tutorial->nextButton->activeSelf()) {
      tutorial->nextButton->transform().Find("Next")->gameObject().GetComponent<Button>()->Press();
      Frame();
    } else {
      TapScreen();
    }
    EXPECT_FALSE(tutorial->stage) << shown.back();
    EXPECT_EQ(Time::timeScale(), 1.0f) << shown.back();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Stage Split", "Stage Absorb", "Stage Merge", "Stage Avoid", "Stage Finish"}));
  EXPECT_TRUE(nearTheEnd());
  EXPECT_EQ(player.GetActualLevel(), 4) << "both cubes absorbed, merged, the centre cube absorbed, the spike avoided";

  // The finish ends the tutorial with a win: the next load plays the first catalogue level.
  for (int frame = 0; frame < 60 * 20 && LevelManager::instance->Progress().Data().lastOpenLevel == 0; ++frame) Frame();
  EXPECT_EQ(LevelManager::instance->Progress().Data().lastOpenLevel, 1);
  // Read through a new loader, so the result of level 0 must be on disk. Its score equals the
  // level the player reached.
  EXPECT_EQ(ProgressLoader<Progression>(Progression::Fresh()).Data().records.at(0).highscore, 4);
}

}  // namespace
}  // namespace tr::test
