/*
 * Checks that the sky and ambient light named in a scene's settings follow the scene that is
 * active. The fixture lists two scenes, index 0 with a sky and its own light and index 1 with
 * neither, and the tests switch between them by direct, queued and background loads.
 * RenderSettings is shared global state, so a value left over from the previous scene would show
 * up in the checks.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/core/asset_database.h"
#include "platform/render/register_render_types.h"
#include "platform/render/render_settings.h"

namespace tr::test {
namespace {

class SceneSky : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterRenderTypes();
    WriteAsset("materials/day.json", R"({"type": "Material", "shader": "sky"})");
    // Same content as day.json but a separate asset, so the tests tell the two skies apart by
    // pointer.
    WriteAsset("materials/hard.json", R"({"type": "Material", "shader": "sky"})");
    WriteAsset("scenes/game.json", R"({"settings": {"render": {"skybox": "materials/day.json",
                                                               "ambientLight": [0.1, 0.2, 0.3, 1]}},
                                       "objects": [{"name": "Level"}]})");
    WriteAsset("scenes/plain.json", R"({"objects": [{"name": "Menu"}]})");
    engine->scenes().SetBuildScenes({"scenes/game.json", "scenes/plain.json"});
  }
};

TEST_F(SceneSky, EveryLoadPutsTheScenesOwnSkyBack) {
  LoadNow(0);
  auto day = AssetDatabase::Load("materials/day.json");
  EXPECT_EQ(RenderSettings::skybox(), day);
  EXPECT_FLOAT_EQ(RenderSettings::ambientLight().g, 0.2f);

  // A hard level installs its own sky at run time; the reload of the same scene undoes it.
  RenderSettings::skybox() = AssetDatabase::Load<Material>("materials/hard.json");
  // This load takes effect during the next frame, unlike LoadSceneNow, so a frame has to run
  // before the check.
  engine->scenes().LoadScene(0);
  Frames(1);
  EXPECT_EQ(RenderSettings::skybox(), day);

  // A scene that names no sky has none, and the default ambient light.
  engine->scenes().LoadScene(1);
  Frames(1);
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  // Scene 0 set green to 0.2, so a value that was merely left alone would fail here.
  EXPECT_FLOAT_EQ(RenderSettings::ambientLight().g, 0.47f);
}

TEST_F(SceneSky, ABackgroundLoadChangesTheSkyOnlyWhenItsSceneActivates) {
  LoadNow(1);
  auto op = engine->scenes().LoadSceneAsync(0);
  // Holds the finished load back. Three frames give it time to be ready, and the sky must still be
  // that of scene 1, which has none.
  op->allowSceneActivation = false;
  Frames(3);
  EXPECT_EQ(RenderSettings::skybox(), nullptr) << "the menu keeps its own look while the game waits";
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(RenderSettings::skybox(), AssetDatabase::Load("materials/day.json"));
}

TEST_F(SceneSky, ABadSettingFailsTheLoadWithOneLineAndKeepsTheScene) {
  LoadNow(0);
  // Four separate failures: a missing file, an unknown field in a known group, an unknown group,
  // and a file that exists but holds the wrong kind of asset.
  struct Case {
    const char* settings;
    const char* expected;
  } cases[] = {
      {R"({"render": {"skybox": "materials/none.json"}})", "field \"render.skybox\": materials/none.json: missing file"},
      {R"({"render": {"sky": "materials/day.json"}})", "field \"render.sky\": unknown field"},
      {R"({"weather": {}})", "field \"weather\": unknown setting group"},
      {R"({"render": {"skybox": "scenes/plain.json"}})", "not a Material"},
  };
  for (const Case& c : cases) {
    WriteAsset("scenes/bad.json", std::string(R"({"settings": )") + c.settings + R"(, "objects": []})");
    AssetDatabase::Clear();
    std::string error;
    EXPECT_FALSE(engine->scenes().LoadScenePathNow("scenes/bad.json", &error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // The settings block is reported as if it were an object called "settings", after the scene's
    // path at the very start.
    EXPECT_EQ(error.find("scenes/bad.json: object \"settings\""), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  // After four failed loads the objects and sky of the first scene are still in place, even though
  // the asset cache was cleared each time.
  EXPECT_NE(GameObject::Find("Level"), nullptr);
  EXPECT_NE(RenderSettings::skybox(), nullptr);
}

}  // namespace
}  // namespace tr::test
