/*
 * Tests the objects a player meets on the road: narrowing zones, pushers, delayed spikes, runners,
 * and the gates and helpers that drop bonuses. Some tests call the trigger handlers directly with
 * chosen colliders, which fixes the order of entry; others run frames so that movement and physics
 * bring the contact about. A scripted axis stands for the finger, and a LevelManager is needed
 * wherever a bonus can be dropped or a runner asks whether it is on the tutorial.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "level_content/any_collect_plauer_bonus.h"
#include "level_content/bonus_spawner.h"
#include "level_content/box_pusher.h"
#include "level_content/level_helper.h"
#include "level_content/limited_zone.h"
#include "level_content/obstacle_delay.h"
#include "level_content/simple_move.h"
#include "level_flow/level_manager.h"
#include "platform/core/asset_database.h"
#include "platform/core/log.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "run/ghost_box.h"
#include "run/jelly_scaler.h"
#include "run_fixture.h"
#include "scripted_axis.h"

namespace tr::test {
namespace {

class RoadObjectsTest : public RunFixture {
 protected:
  Player* Start(int level) {
    player = StartPlayer(level);
    player->sideSpeed = 4.0f;
    // The player and the test share this axis, so a later change to axis->now steers a player
    // already running.
    player->input = axis;
    return player;
  }
  // The frame limit keeps a stopped player from hanging the test. Reaching it is not reported
  // here, so the expectations that follow must notice the missing progress.
  void RunTo(float z, int limit = 2000) {
    while (player->transform().position().z < z && limit-- > 0) Frames(1);
  }
  // A trigger across the whole road at z, `depth` long.
  GameObject* Gate(const char* name, float z, float depth = 1.0f) {
    GameObject* gate = engine.CreateGameObject(name);
    gate->transform().SetPosition({0, 0.5f, z});
    BoxCollider* box = gate->AddComponent<BoxCollider>();
    box->size = {8, 1, depth};
    box->isTrigger = true;
    return gate;
  }
  LevelManager* Manager(int currentLevel = 5) {
    GameObject* go = engine.CreateGameObject("LevelManager");
    // The prefab must be in place before the manager wakes, so the object stays inactive until
    // then.
    go->SetActive(false);
    auto* manager = go->AddComponent<LevelManager>();
    std::string error;
    manager->bonusPrefab = AssetDatabase::LoadTemplate("templates/bonus/bonus.json", &error);
    EXPECT_TRUE(manager->bonusPrefab) << error;
    go->SetActive(true);
    // The runner tests use this number: 0 is the tutorial, the default of 5 is an ordinary level.
    manager->Progress().Data().currentLevel = currentLevel;
    return manager;
  }
  int Bonuses() { return static_cast<int>(engine.FindObjectsOfType<AnyCollectPlauerBonus>().size()); }

  std::shared_ptr<ScriptedAxis> axis = std::make_shared<ScriptedAxis>();
  Player* player = nullptr;
};

TEST_F(RoadObjectsTest, LimitedZoneSavesTheBoundsOnceAndRestoresThemOnEveryExit) {
  Start(4);
  Frames(1);
  LimitedZone* zone = Gate("Zone", 30)->AddComponent<LimitedZone>();
  zone->limits = {0.0f, 0.4f};
  const glm::vec2 open = player->Bounds();
  Collider& left = *player->left->box;
  Collider& right = *player->right->box;
  Collider& stranger = *RoadCube(3, {0, 0, 80})->box;

  zone->OnTriggerEnter(stranger);
  EXPECT_FALSE(zone->playerInside);
  zone->OnTriggerEnter(left);
  // The second cube enters when the bounds are already narrowed. Saving them again would store {0,
  // 0.4} as the bounds to restore, and the road would stay narrow after the zone.
  zone->OnTriggerEnter(right);
  EXPECT_EQ(player->Bounds(), glm::vec2(0.0f, 0.4f));
  EXPECT_EQ(zone->savedLimit, open);
  zone->OnTriggerExit(left);
  EXPECT_EQ(player->Bounds(), open);
  EXPECT_FALSE(zone->playerInside);
  player->SetBounds({0.0f, 1.0f});  // the second exit restores the same saved bounds again
  zone->OnTriggerExit(right);
  EXPECT_EQ(player->Bounds(), open);
}

TEST_F(RoadObjectsTest, NarrowZoneSqueezesTheSplitPairUntilItsEnd) {
  Start(4);
  axis->now = 1.0f;  // the finger holds the cubes apart all the way
  // The zone is 20 m long around z = 40, so it spans 30 to 50. The stops at 25, 40 and 60
  // therefore lie before, inside and behind it.
  LimitedZone* zone = Gate("Zone", 40, 20)->AddComponent<LimitedZone>();
  zone->limits = {0.6f, 1.0f};
  RunTo(25);
  EXPECT_GT(player->CurrentOffset(), 2.0f);
  RunTo(40);
  EXPECT_TRUE(zone->playerInside);
  EXPECT_FLOAT_EQ(player->CurrentOffset(), 1.0f);
  EXPECT_FALSE(player->center->IsVisible()) << "still split: the zone's low end keeps them apart";
  RunTo(60);
  Frames(30);
  EXPECT_FALSE(zone->playerInside);
  EXPECT_GT(player->CurrentOffset(), 2.0f) << "apart again after the zone";
}

TEST_F(RoadObjectsTest, PusherShovesCubesAlongItsForward) {
  Floor();
  Box* cube = RoadCube(2, {0, 0, 5});
  GameObject* pusher = engine.CreateGameObject("Pusher");
  // The quarter turn separates the pusher's forward from the road's +z, so a push along the road
  // instead would show up in the z velocity.
  pusher->transform().SetPositionAndRotation({0, 0.5f, 5}, Euler(0, 90, 0));  // facing +x
  pusher->AddComponent<BoxPusher>();
  pusher->AddComponent<BoxCollider>()->size = {1.2f, 1, 1.2f};
  std::size_t mark = Log::Mark();
  Frames(3, 0.02f);
  EXPECT_TRUE(Log::Contains("[COL] " + cube->gameObject().name() + "True", mark));
  Rigidbody* body = cube->GetComponent<Rigidbody>();
  EXPECT_GT(body->velocity().x, 5.0f);
  EXPECT_NEAR(body->velocity().z, 0.0f, 1.0f);
}

TEST_F(RoadObjectsTest, ObstacleDelaySwapsTheClipAfterTheFirstRun) {
  GameObject* spike = engine.CreateGameObject("Spike");
  // The object is inactive while the clips are assigned, so the delay starts counting with the
  // entrance clip already set.
  spike->SetActive(false);
  Animation* animation = spike->AddComponent<Animation>();
  auto entrance = std::make_shared<AnimationClip>();
  entrance->SetLength(0.5f);
  auto loop = std::make_shared<AnimationClip>();
  animation->clip = entrance;
  ObstacleDelay* delay = spike->AddComponent<ObstacleDelay>();
  delay->animation = animation;
  delay->clip = loop;
  spike->SetActive(true);
  // 20 frames of 0.02 s make 0.4 s, still within the 0.5 s entrance clip. The 15 frames after the
  // first check bring the time to 0.7 s, past its end.
  Frames(20, 0.02f);
  EXPECT_EQ(animation->clip.Get(), entrance.get());
  Frames(15, 0.02f);
  EXPECT_EQ(animation->clip.Get(), loop.get());
}

class RunnerTest : public RoadObjectsTest {
 protected:
  SimpleMove* Runner(float z) {
    GameObject* holder = engine.CreateGameObject("RunnerSpot");
    // The runner begins under a holder so that a test can see it leave its parent when it starts
    // to run.
    GameObject* go = engine.CreateGameObject("Runner", &holder->transform());
    go->transform().SetPosition({0, 0, z});
    go->SetActive(false);
    SimpleMove* runner = go->AddComponent<SimpleMove>();
    runner->player = player;
    runner->speed = 6;
    runner->sideSpeed = 4;
    runner->maxOffset = 2;
    // Only the last value is given; y is filled in when the run starts.
    runner->jumpParams = {0, 0, 2};
    GameObject* intro = engine.CreateGameObject("Intro", &go->transform());
    runner->animator = intro->AddComponent<Animator>();
    runner->scaler = go->AddComponent<JellyScaler>();
    go->SetActive(true);
    return runner;
  }
};

TEST_F(RunnerTest, HopsEdgeToEdgeWithinItsOffsetAndLeavesAtTheRoadEnd) {
  Manager(5);
  Start(3);
  SimpleMove* runner = Runner(20);
  Frames(2);
  ASSERT_TRUE(runner->animator) << "waits for its start animation outside the tutorial";
  runner->delay = 0.1f;
  runner->DelayStartMove();
  Frames(10);
  ASSERT_TRUE(runner->path);
  // The delay of 0.1 s uses up 6 of the 10 frames, and the other 4 move the runner at 6 m/s: 20 +
  // 6 * 4 / 60 = 20.4. The tolerance of 0.3 allows for three frames more or less.
  EXPECT_NEAR(runner->distance, 20 + 6 * (10 - 6) / 60.0f, 0.3f);
  // Going from the middle to the edge takes 2 / 4 = 0.5 s, in which the runner covers 3 m forward.
  // That length is the expected y.
  EXPECT_FLOAT_EQ(runner->jumpParams.y, 2.0f / 4.0f * 6.0f);
  EXPECT_EQ(runner->transform().parent(), nullptr);

  // A frame far longer than a crossing: the overshoot is reflected back inside.
  Ref<GameObject> runnerObject = &runner->gameObject();
  int turns = 0;
  float lastDirection = runner->direction;
  // The uneven steps ask for about 3.9 m of side travel in total at 4 m/s. The band reaches only 2
  // m to each side, so a runner starting near the middle has to turn at least once.
  for (float dt : {0.3f, 1.0f / 60, 0.45f, 0.2f}) {
    Frames(1, dt);
    EXPECT_LE(std::fabs(runner->sideOffset), runner->maxOffset + 1e-5f) << "dt " << dt;
    EXPECT_GE(runner->heigth, -1e-4f);
    turns += runner->direction != lastDirection;
    lastDirection = runner->direction;
  }
  EXPECT_GE(turns, 1);
  EXPECT_TRUE(runner->jumped);
  // Allows at most 40 s of game time. The Ref ends the loop early when the runner is destroyed,
  // after which the raw pointer must not be used.
  for (int i = 0; i < 60 * 40 && runnerObject; ++i) Frames(1);
  EXPECT_FALSE(runnerObject) << "gone at the end of the road";
}

TEST_F(RunnerTest, OnTheTutorialTheStartAnimationGoesAndThePlayerStartsAtOnce) {
  Manager(0);
  Start(3);
  SimpleMove* runner = Runner(20);
  // Held as a Ref because the animator is expected to be destroyed in the next frames.
  Ref<Animator> intro = runner->animator;
  Frames(2);
  EXPECT_FALSE(intro);
  ASSERT_TRUE(runner->path) << "with no gate, the runner leaves at once";
  const float distance = runner->distance;
  Frames(10);
  EXPECT_GT(runner->distance, distance);
}

TEST_F(RunnerTest, TheShippedRunnerLeavesWhenItsStartGateHasOpened) {
  Manager(5);
  Start(3);
  SimpleMove* runner = Spawn("templates/level/runner.json", {0, 0, 12})->GetComponent<SimpleMove>();
  runner->player = player;
  // Taken before the run, while the gate is still the runner's own; later it is detached and then
  // destroyed.
  Ref<GameObject> gate = &runner->animator->gameObject();
  // The gate is still opening after 1 s and has to be done by 2 s, which is when its end event
  // starts the run.
  Frames(60);
  EXPECT_FALSE(runner->path) << "the gate is still opening";
  Frames(60);
  ASSERT_TRUE(runner->path) << "the gate's end event started the run";
  EXPECT_EQ(gate->transform().parent(), nullptr) << "the gate stays behind";
  const float z = runner->transform().position().z;
  Frames(30);
  EXPECT_GT(runner->transform().position().z, z + 2.0f);
  Frames(60 * 5);
  EXPECT_FALSE(gate) << "the discarded gate is gone after five seconds";
}

TEST_F(RoadObjectsTest, SpawnerReadsThePlayerOnceAndDropsOnlyBelowTarget) {
  Manager();
  Start(4);
  Frames(1);
  struct Case {
    int left, right;
    int target;
    bool drops;
  };
  // Side cubes 4 and 4 read as 5; 5 and 3 as 3.
  for (const Case& c : {Case{4, 4, 5, false}, Case{4, 4, 6, true}, Case{5, 3, 4, true}, Case{5, 3, 3, false}}) {
    GameObject* gate = engine.CreateGameObject("Spawner");
    BonusSpawner* spawner = gate->AddComponent<BonusSpawner>();
    spawner->targetLevel = c.target;
    spawner->spawnPoint = engine.CreateGameObject("Spot");
    // Bonuses dropped in earlier cases stay in the scene, so only the difference is compared.
    const int before = Bonuses();
    player->left->level = c.left;
    player->right->level = c.right;
    // A reading needs both side cubes, so the first one alone must leave the spawner ready. The
    // drop needs a level strictly below the target: 5 against 6 drops, 5 against 5 does not.
    spawner->OnTriggerEnter(*player->left->box);
    EXPECT_TRUE(spawner->ready) << "half a reading decides nothing";
    spawner->OnTriggerEnter(*player->right->box);
    EXPECT_FALSE(spawner->ready);
    EXPECT_EQ(Bonuses() - before, c.drops ? 1 : 0) << c.left << "+" << c.right << " vs " << c.target;
    // Later readings never drop, even below target.
    spawner->OnTriggerEnter(*player->center->box);
    // Level 1 is below every target in the table, so only the used-up reading can hold the drop
    // back.
    spawner->HandleLevel(1);
    EXPECT_EQ(Bonuses() - before, c.drops ? 1 : 0);
  }
}

TEST_F(RoadObjectsTest, HelperDecidesOnceFromTheCentreCube) {
  Manager();
  Start(5);
  Frames(1);
  GameObject* gate = engine.CreateGameObject("Helper");
  LevelHelper* helper = gate->AddComponent<LevelHelper>();
  helper->targetLevel = 7;
  helper->spawnPoints = {engine.CreateGameObject("Spot")};
  // A cube lying on the road must neither drop a bonus nor use up the single decision.
  helper->OnTriggerEnter(*RoadCube(2, {0, 0, 90})->box);  // not the player's
  EXPECT_EQ(Bonuses(), 0);
  helper->OnTriggerEnter(*player->center->box);
  // The centre cube has level 5, below the target of 7, so its first pass drops one bonus at the
  // only spawn point.
  EXPECT_EQ(Bonuses(), 1);
  helper->OnTriggerEnter(*player->center->box);
  EXPECT_EQ(Bonuses(), 1);
}

TEST_F(RoadObjectsTest, BonusLetsEveryCubeMergeAnyCubeForItsDuration) {
  Manager();
  Start(3);
  GameObject* bonus = Spawn("templates/bonus/bonus.json", {0, 0, 15});
  AnyCollectPlauerBonus* any = bonus->GetComponent<AnyCollectPlauerBonus>();
  any->duration = 2.0f;
  // Both Refs are taken before the pick-up, since the bonus object is gone afterwards and can no
  // longer be asked for its particles.
  Ref<GameObject> picked = bonus;
  Ref<GameObject> particles = &any->pickParticle->gameObject();
  Spawn("templates/bonus/bonus.json", {0, 0, 19})->GetComponent<AnyCollectPlauerBonus>()->duration = 10.0f;
  RunTo(16);
  Frames(1);
  EXPECT_FALSE(picked);
  EXPECT_TRUE(particles) << "the pick-up burst outlives the bonus";
  player->SetBoxes([](Box& cube) { EXPECT_TRUE(cube.anyMerge); });

  // The merged cube absorbs an unequal cube while the bonus lasts.
  const int before = player->GetActualLevel();
  // Level 1 differs from the player's level, so without any-merge this cube could not raise it.
  RoadCube(1, {0, 0, 24});
  RunTo(25);
  Frames(2);
  EXPECT_EQ(player->GetActualLevel(), before + 1);

  // The second bonus, picked at z 19, does not extend the first: any-merge ends on the first
  // one's time.
  Frames(60);
  player->SetBoxes([](Box& cube) { EXPECT_FALSE(cube.anyMerge); });
}

}  // namespace
}  // namespace tr::test
