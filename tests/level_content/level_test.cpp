/*
 * Checks how a level snaps objects onto its nearest path, switches its spikes and recolours itself
 * for hard mode. Each test gets a new Level component in the fixture's engine and fills in its
 * lists by hand before calling it. The recolouring test runs with different renderer counts, since
 * that count decides whether the mesh builders are tinted too.
 */
#include "level_content/level.h"

#include "level_content/pattern_mesh_creator.h"
#include "level_fixture.h"
#include "platform/core/log.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace tr {
namespace {

glm::vec4 MainColor(const Material& m) { return m.GetColor("_MainColor"); }

class LevelTest : public LevelFixture {
 protected:
  void SetUp() override {
    // The override replaces the base setup, so it has to be called explicitly.
    LevelFixture::SetUp();
    level = engine.CreateGameObject("Level")->AddComponent<Level>();
  }
  Level* level = nullptr;
};

TEST_F(LevelTest, PutOnPathTakesTheNearestPathAndTheRoadFrame) {
  level->path = {AddPath("A", {{0, 0, 0}, {0, 0, 10}}), AddPath("B", {{10, 0, 0}, {10, 0, 10}})};
  Transform& target = engine.CreateGameObject("Cube")->transform();
  std::size_t mark = Log::Mark();
  // The nearest points are (0, 0, 4) and (10, 0, 4), giving distances of sqrt(64 + 1) = 8.06226
  // and sqrt(4 + 1) = 2.23607. Path B wins, and the target also drops from height 1 onto the road.
  target.SetPosition({8, 1, 4});
  level->PutOnPath(target);
  EXPECT_NEAR(glm::distance(target.position(), glm::vec3(10, 0, 4)), 0, 1e-3f);
  // Road frame on a straight +z road: x right, y up, z forward.
  EXPECT_NEAR(glm::distance(target.right(), glm::vec3(1, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(target.up(), glm::vec3(0, 1, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(target.forward(), glm::vec3(0, 0, 1)), 0, 1e-4f);
  EXPECT_TRUE(Log::Contains("dist [0] : 8.06226", mark));
  EXPECT_TRUE(Log::Contains("dist [1] : 2.23607", mark));

  // Exactly between the two: the earlier path keeps it.
  target.SetPosition({5, 0, 3});
  level->PutOnPath(target);
  EXPECT_NEAR(target.position().x, 0, 1e-3f);
}

TEST_F(LevelTest, SetSpikesSkipsEmptyEntries) {
  GameObject* spike = engine.CreateGameObject("Spike");
  // The null entry comes first, so a loop that stopped there would leave the spike unchanged.
  level->spikes = {nullptr, spike};
  level->SetSpikes(false);
  EXPECT_FALSE(spike->activeSelf());
  level->SetSpikes(true);
  EXPECT_TRUE(spike->activeSelf());
}

// One row of the hard-colour test: how many road renderers the level has, and whether its builders
// should then be tinted.
struct HardColorCase {
  int renderers;
  bool buildersTinted;
};

class HardColorTest : public LevelTest, public ::testing::WithParamInterface<HardColorCase> {};

TEST_P(HardColorTest, TintsRenderersAndWithFewOfThemTheBuildersToo) {
  const glm::vec4 hard(0.6f, 0.1f, 0.1f, 1.0f);
  auto road = AssetDatabase::Load<Material>("materials/road.json");
  ASSERT_TRUE(road);
  // Kept so that the shared asset can be compared after the tinting, which must work on copies.
  const glm::vec4 original = MainColor(*road);
  level->hardColor = hard;
  level->sky = AssetDatabase::Load<Material>("materials/sky.json");
  Camera* camera = engine.CreateGameObject("Main Camera")->AddComponent<Camera>();
  // Starts on a different clear mode, so the later check proves that the level switched it to the
  // skybox.
  camera->clearFlags = CameraClearFlags::SolidColor;

  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < GetParam().renderers; ++i) {
    renderers.push_back(engine.CreateGameObject("Road")->AddComponent<MeshRenderer>());
    renderers.back()->SetSharedMaterial(road);
    level->roadRenderers.push_back(renderers.back());
  }
  std::vector<PatternMeshCreator*> builders;
  for (int i = 0; i < 2; ++i) {
    PathCreator* path = AddPath("Path", {{0, 0, 10.0f * i}, {0, 0, 10.0f * i + 10}});
    builders.push_back(path->gameObject().AddComponent<PatternMeshCreator>());
    // Builders and renderers start from the same material asset, so a tint written straight into
    // it would show up everywhere.
    builders.back()->roadMaterial = AssetRef<Material>(road);
    level->path.push_back(path);
  }
  level->path.push_back(AddPath("Bare", {{0, 0, 20}, {0, 0, 30}}));  // no builder: left alone

  level->SetHardColor();

  EXPECT_EQ(RenderSettings::skybox(), level->sky.Shared());
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::Skybox);
  for (MeshRenderer* r : renderers) EXPECT_EQ(MainColor(*r->material()), hard);
  EXPECT_EQ(MainColor(*road), original) << "the shared asset is never changed";
  if (GetParam().buildersTinted) {
    EXPECT_EQ(builders[0]->roadMaterial, builders[1]->roadMaterial) << "one shared copy";
    // The builders must hold a tinted copy rather than the asset itself.
    EXPECT_NE(builders[0]->roadMaterial.Get(), road.get());
    EXPECT_EQ(MainColor(*builders[0]->roadMaterial), hard);
  } else {
    // With three renderers the builders keep the untouched asset.
    for (PatternMeshCreator* b : builders) EXPECT_EQ(b->roadMaterial.Get(), road.get());
  }
  // Render settings are global, so the sky set here would otherwise carry over into later tests.
  RenderSettings::Reset();
}

// Two and three renderers sit on either side of the limit: up to two the builders are tinted, from
// three they are not. Zero covers a level with no renderers at all.
INSTANTIATE_TEST_SUITE_P(RoadRenderers, HardColorTest,
                         ::testing::Values(HardColorCase{0, true}, HardColorCase{2, true}, HardColorCase{3, false}));

}  // namespace
}  // namespace tr
