/*
 * Checks where a lost run may resume on a road with gaps, and what is cleared and granted when the
 * player is put back there. The fixture lays three solid pieces under one 100-unit path; each test
 * wraps that path in a PathCombiner and hands it to ContinuePoint. The ground and the path are
 * built and a frame is run before any query, because the answers depend on the solid pieces under
 * the road.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "level_content/level_changer.h"
#include "level_content/obstacle.h"
#include "level_flow/continue_point.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/paths/path_creator.h"
#include "platform/physics/box_collider.h"
#include "run/player.h"

namespace tr {
namespace {

// A straight road along +z over solid ground pieces: [0, 40), an island [46, 52), [60, 100].
class ContinuePointTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // Each pair is a z range. The centre at y -0.5 with height 1 puts the top level with the road
    // at y 0; {46, 52} gives a box centred at z 49, 6 long.
    for (auto [from, to] : {std::pair{0.0f, 40.0f}, {46.0f, 52.0f}, {60.0f, 100.0f}})
      Solid("Ground", {0.0f, -0.5f, (from + to) / 2}, {6.0f, 1.0f, to - from});
    GameObject* road = engine().CreateGameObject("Road");
    auto* creator = road->AddComponent<PathCreator>();
    creator->anchors = {{0, 0, 0}, {0, 0, 100}};
    // The anchors are written as a plain field, so the change is announced before path() is read.
    creator->NotifyPathChanged();
    path = &creator->path();
    Frames(1);
  }
  Engine& engine() { return app->engine(); }
  // The object stays inactive until position and size are set, so its collider first becomes
  // active in its final shape.
  GameObject* Solid(const std::string& name, glm::vec3 at, glm::vec3 size) {
    GameObject* go = engine().CreateGameObject(name);
    go->SetActive(false);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->size = size;
    go->SetActive(true);
    return go;
  }
  // With this single straight road from the origin, distance along the combiner equals world z.
  PathCombiner Combiner() const {
    const VertexPath* paths[] = {path};
    return PathCombiner(paths);
  }
  const VertexPath* path = nullptr;
};

TEST_F(ContinuePointTest, TheResumePointNeedsTenUnitsOfRoadAhead) {
  PathCombiner combiner = Combiner();
  EXPECT_FLOAT_EQ(ContinuePoint::GetSafeDistance(combiner, 10.0f), 10.0f) << "solid road ahead: used as it is";
  EXPECT_FLOAT_EQ(ContinuePoint::GetSafeDistance(combiner, 38.0f), 28.0f) << "a gap ahead: ten units back";
  // Lost in the gap after the island: the island is too short, so back before the first gap.
  const float behindIsland = ContinuePoint::GetSafeDistance(combiner, 56.0f);
  // The island offers at most 6 solid units, so it is skipped. The last distance with ten units
  // before the gap at 40 is 30, hence the upper bound.
  EXPECT_GE(behindIsland, 28.5f);
  EXPECT_LE(behindIsland, 30.0f);
  EXPECT_TRUE(ContinuePoint::IsSafePoint(combiner, behindIsland));
  EXPECT_FALSE(ContinuePoint::IsSafePoint(combiner, 45.0f));
  EXPECT_FLOAT_EQ(ContinuePoint::GetSafeDistance(combiner, 70.0f), 70.0f);
}

TEST_F(ContinuePointTest, SettingUpThePlayerClearsSpikesAndLosingChangersAndGivesTheBonus) {
  // A Ref reads as false once its object is destroyed; a raw pointer would dangle at the check
  // below.
  Ref<GameObject> spike = Solid("Spike", {0.5f, 0.35f, 21.0f}, {0.9f, 0.7f, 0.9f});
  spike->AddComponent<Obstacle>();
  GameObject* losing = Solid("Changer -1", {-1.5f, 0.5f, 22.0f}, {2.4f, 1.0f, 0.3f});
  losing->AddComponent<LevelChanger>()->degreeDelta = -1;
  GameObject* gaining = Solid("Changer +1", {1.5f, 0.5f, 22.0f}, {2.4f, 1.0f, 0.3f});
  gaining->AddComponent<LevelChanger>()->degreeDelta = 1;
  GameObject* far = Solid("Far spike", {0.0f, 0.35f, 35.0f}, {0.9f, 0.7f, 0.9f});
  far->AddComponent<Obstacle>();
  auto player = AssetDatabase::LoadTemplate("templates/run/player.json");
  ASSERT_NE(player, nullptr);
  Player* runner = Instantiate(*player->root(), {0, 0, -50}, glm::quat(1, 0, 0, 0))->GetComponent<Player>();
  Frames(1);

  ContinuePoint point;
  point.distance = 20.0f;
  point.startLevel = 4;
  point.maxLevel = 6;
  glm::vec3 start = point.SetUpPlayer(*runner, Combiner());
  Frames(1);

  EXPECT_NEAR(start.z, 20.0f, 1e-3f);
  EXPECT_FALSE(spike) << "the spike at the resume point is gone";
  EXPECT_FALSE(losing->activeSelf()) << "a changer that takes levels is switched off";
  EXPECT_TRUE(gaining->activeSelf()) << "a changer that gives levels stays";
  EXPECT_TRUE(far->IsAlive() && far->activeSelf()) << "beyond the sweep nothing changes";

  // The bonus ends per cube: the centre at the maximum, a side cube one below it.
  Box& center = *runner->center;
  Box& side = *runner->left;
  EXPECT_TRUE(center.anyMerge && side.anyMerge);
  EXPECT_EQ(center.level, 4);
  // The side cube's limit is 6 - 1 = 5, so at 4 it still keeps the flag.
  side.SetLevel(4);
  EXPECT_TRUE(side.anyMerge);
  side.SetLevel(5);
  EXPECT_FALSE(side.anyMerge);
  center.SetLevel(5);
  EXPECT_TRUE(center.anyMerge);
  center.SetLevel(6);
  EXPECT_FALSE(center.anyMerge);
}

}  // namespace
}  // namespace tr
