/*
 * Runs the player's cube group in an engine and checks how it splits, merges, takes ramps, falls,
 * loses and finishes. A test spawns the player, sets its tuning and input, steps whole frames,
 * then reads the centre, left and right cubes. Side offsets follow from time multiplied by side
 * speed, so both the speed and the axis must be set before the frames that use them. Loss tests
 * create the level manager ahead of the player and count the log lines written after a mark.
 */
#include <gtest/gtest.h>

#include "level_content/level_changer.h"
#include "level_flow/level_manager.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "run/loose_input.h"
#include "run/slave_input.h"
#include "run_fixture.h"

namespace tr::test {
namespace {

// An axis the test moves by hand.
class ScriptedAxis : public IInputAxis {
 public:
  float now = 0.0f;
  float value() override { return now; }
  float speed() const override { return 0.0f; }
};

class PlayerTest : public RunFixture {
 protected:
  // Overrides the template's tuning so that distances follow from the test's own numbers: at
  // sideSpeed 4, 40 frames of 1/60 s allow 2.67 units, past the default maxOffset of 2, so the
  // group ends fully split.
  Player* Start(int level, float sideSpeed = 1.0f, float maxOffset = 2.0f) {
    player = StartPlayer(level);
    player->sideSpeed = sideSpeed;
    player->maxOffset = maxOffset;
    // Player and test share this one axis object, so changing axis->now later steers the running
    // player.
    player->input = axis;
    return player;
  }
  LevelManager* Manager() {
    GameObject* go = engine.CreateGameObject("LevelManager");
    auto* manager = go->AddComponent<LevelManager>();
    manager->gamePanel = engine.CreateGameObject("GamePanel");
    return manager;
  }
  int LossLines(std::size_t mark) const {
    int n = 0;
    // The text must match the logged line letter for letter, or the count stays 0.
    for (const auto& line : Log::Since(mark)) n += line.text == "[LevelMnnager] Level lost";
    return n;
  }
  // A ramp on layer 10 whose top is at `top`, around z.
  void Ramp(float z, float top) {
    GameObject* ramp = engine.CreateGameObject("Ramp");
    ramp->SetLayer(10);
    // The box is 0.1 thick, so its centre sits 0.05 below the top. It is 4 long: a ramp at z = 12
    // spans 10 to 14.
    ramp->transform().SetPosition({0, top - 0.05f, z});
    ramp->AddComponent<BoxCollider>()->size = {6, 0.1f, 4};
  }
  std::shared_ptr<ScriptedAxis> axis = std::make_shared<ScriptedAxis>();
  Player* player = nullptr;
};

TEST_F(PlayerTest, SplitsAtHalfAUnitAndReachesFullOffsetAfterTwoSeconds) {
  const float dt = 1.0f / 64;  // exact in binary, so 0.5 s is exactly reached
  Start(4);
  Frames(1, dt);
  axis->now = 1.0f;
  Frames(31, dt);
  EXPECT_TRUE(player->center->IsVisible());
  Frames(1, dt);  // 0.5 s: an offset of exactly 0.5 is split
  EXPECT_NEAR(player->CurrentOffset(), 0.5f, 1e-4f);
  EXPECT_FALSE(player->center->IsVisible());
  EXPECT_TRUE(player->left->IsVisible());
  EXPECT_EQ(player->left->level, 3);
  EXPECT_EQ(player->right->level, 3);
  Frames(96, dt);  // 2 s
  EXPECT_NEAR(player->left->transform().localPosition().x, -2.0f, 1e-4f);
  EXPECT_NEAR(player->right->transform().localPosition().x, 2.0f, 1e-4f);

  player->left->SetLevel(5);  // 5 and 3 merge to 5
  axis->now = 0.0f;
  Frames(96, dt);  // back to 0.5: still split
  EXPECT_FALSE(player->center->IsVisible());
  // The offset drops to 31/64 = 0.484, under the same 0.5 that split the group, so it merges.
  Frames(1, dt);
  EXPECT_TRUE(player->center->IsVisible());
  EXPECT_EQ(player->center->level, 5);
  EXPECT_FALSE(player->left->IsVisible());
}

TEST_F(PlayerTest, EqualSidesMergeOneLevelUpAndActualLevelFollows) {
  Start(5, 4.0f);
  axis->now = 1.0f;
  Frames(40, 0.02f);
  player->left->SetLevel(6);
  player->right->SetLevel(6);
  // While split, the group reports the level it would merge to: equal sides give one more, 6 and 6
  // make 7; otherwise the higher side counts, 6 and 4 make 6.
  EXPECT_EQ(player->GetActualLevel(), 7);
  player->right->SetLevel(4);
  EXPECT_EQ(player->GetActualLevel(), 6);
  player->right->SetLevel(6);
  axis->now = 0.0f;
  Frames(40, 0.02f);
  EXPECT_EQ(player->center->level, 7);
  EXPECT_EQ(player->GetActualLevel(), 7);
}

TEST_F(PlayerTest, LevelOneCubeWaitsForLevelTwoBeforeItCanSplit) {
  // Start() would replace the input that this test examines, so the player is spawned directly.
  player = StartPlayer(1);
  player->sideSpeed = 4.0f;
  Frames(1);
  EXPECT_EQ(player->input->value(), 0.0f);  // the slave axis
  // Both offset limits are 0, leaving a level 1 group no room to spread. Level 2 raises the upper
  // limit to maxOffset and swaps the slave input out.
  EXPECT_EQ(player->Bounds(), glm::vec2(0.0f));
  EXPECT_EQ(player->left->level, 1);
  player->center->SetLevel(2);
  EXPECT_EQ(dynamic_cast<SlaveInput*>(player->input.get()), nullptr);
  EXPECT_EQ(player->Bounds(), glm::vec2(0.0f, player->maxOffset));
  Input::PointerMove({530, 300});
  Frames(40);
  EXPECT_EQ(player->left->level, 1);
  EXPECT_FALSE(player->center->IsVisible());
}

TEST_F(PlayerTest, RampsAboveSixTenthsFlipAndSwitchTrailsOffUntilLanded) {
  Start(3);
  Ramp(12.0f, 0.6f - 1e-4f);  // 0.6 within the physics engine's precision
  Ramp(40.0f, 0.61f);
  Frames(1);
  float z = 0.0f;
  // Stops at the middle of the ramp, with the cube still over it. The loop ends only if the player
  // keeps moving forward.
  while (z < 12.0f) {
    Frames(1);
    z = player->transform().position().z;
  }
  EXPECT_TRUE(player->center->isLanding);
  EXPECT_FALSE(player->center->GetAnimator()->GetBool("salto"));
  EXPECT_TRUE(player->center->trail->emitting);
  while (z < 40.0f) {
    Frames(1);
    z = player->transform().position().z;
  }
  EXPECT_TRUE(player->center->GetAnimator()->GetBool("salto"));
  EXPECT_FALSE(player->center->trail->emitting);
  EXPECT_TRUE(player->left->isLanding);
  EXPECT_NEAR(player->left->height.y, 0.61f, 1e-4f);
  Frames(90);
  EXPECT_FALSE(player->center->isLanding);
  EXPECT_FALSE(player->center->GetAnimator()->GetBool("salto"));
  EXPECT_TRUE(player->center->trail->emitting);
  EXPECT_NEAR(player->center->transform().localPosition().y, 0.0f, 1e-5f);
}

TEST_F(PlayerTest, AnEmptiedCubeReportsTheLossOnce) {
  Manager();
  Start(4, 4.0f);
  axis->now = 1.0f;
  Frames(40);
  std::size_t mark = Log::Mark();
  // Two more level changes and ten frames follow the emptied side, and none of them may add a
  // second report.
  player->left->SetLevel(0);
  player->right->SetLevel(2);
  player->center->SetLevel(1);
  Frames(10);
  EXPECT_EQ(LossLines(mark), 1);
  EXPECT_FALSE(player->enabled());
  EXPECT_FALSE(LevelManager::instance->gamePanel->activeSelf());
}

TEST_F(PlayerTest, AFallBelowMinusFourReportsTheLossOnce) {
  Manager();
  // Wide up to z = 8, then a strip 1 wide: the split cubes leave the road there.
  Floor(8.0f);
  // This floor reaches only 0.5 to each side, so cubes held 2.2 out have nothing under them once
  // the wide floor ends.
  player = StartPlayer(4, 200.0f, 1.0f);
  player->sideSpeed = 4.0f;
  player->maxOffset = 2.2f;
  player->input = axis;
  std::size_t mark = Log::Mark();
  axis->now = 1.0f;
  Frames(240);
  EXPECT_EQ(LossLines(mark), 1);
  EXPECT_FALSE(player->enabled());
  EXPECT_EQ(player->left->transform().parent(), nullptr);
  EXPECT_LT(player->left->transform().position().y, -4.0f);
  EXPECT_GT(player->left->transform().position().z, 8.0f);
  EXPECT_LT(player->PlayerSpeed(), 1.0f) << "halved every frame the fall is noticed";
  EXPECT_NE(dynamic_cast<LooseInput*>(player->input.get()), nullptr);
  EXPECT_FLOAT_EQ(player->input->value(), 1.0f);
}

TEST_F(PlayerTest, ProgressRunsOverAllPathsFromTheStartPoint) {
  Floor(100.0f);
  Player* p = Spawn("templates/run/player.json")->GetComponent<Player>();
  EXPECT_EQ(p->GetProgress(), 0.0f);  // no road
  p->road = {StraightPath(0, 50, "A"), StraightPath(50, 100, "B")};
  p->SetStartPoint({0, 0, 10}, {0, 0, 10});
  EXPECT_EQ(p->GetProgress(), 0.0f);
  // The paths total 100, and the 10 before the start leave 90 to run. At 50.01, just inside path
  // B, 40.01 are covered, so path A's share must be counted too.
  p->SetStartPoint({0, 0, 10}, {0, 0, 50.01f});
  EXPECT_NEAR(p->GetProgress(), 40.0f / 90.0f, 1e-3f);
  p->SetStartPoint({0, 0, 10}, {0, 0, 5});
  EXPECT_EQ(p->GetProgress(), 0.0f) << "before the start point";
}

TEST_F(PlayerTest, SpeedLinesShowAboveLevelSixAndThickenToLevelEleven) {
  Start(6);
  Frames(1);
  GameObject& lines = player->speedParticles->gameObject();
  EXPECT_FALSE(lines.activeSelf());
  player->center->SetLevel(7);
  EXPECT_TRUE(lines.activeSelf());
  // The rate rises evenly from 5 at level 7 to 12 at level 11, 1.75 a level: level 9 gives 5 + 2 *
  // 1.75 = 8.5, and level 14 stays at 12.
  EXPECT_FLOAT_EQ(player->speedParticles->rateOverTimeMultiplier, 5.0f);
  player->center->SetLevel(9);
  EXPECT_FLOAT_EQ(player->speedParticles->rateOverTimeMultiplier, 8.5f);
  player->center->SetLevel(14);
  EXPECT_FLOAT_EQ(player->speedParticles->rateOverTimeMultiplier, 12.0f);
  EXPECT_FLOAT_EQ(player->PlayerSpeed(), player->basePlayerSpeed * 0.82f * scheme->GetSpeed(14));
}

TEST_F(PlayerTest, EndOfTheRoadStopsTheRunAndHandsTheCentreCubeOn) {
  player = StartPlayer(3, 30.0f);
  Frames(300);
  EXPECT_FALSE(player->enabled());
  EXPECT_EQ(player->center->transform().parent(), nullptr);
  // Either answer passes, since the animator may still be blending when the frames run out.
  EXPECT_TRUE(player->center->GetAnimator()->IsInState("Finish", 1) || player->center->GetAnimator()->IsInTransition(1));
}

TEST_F(PlayerTest, AChangerThatEmptiesASideCubeEndsTheRunOnce) {
  Manager();
  Start(4, 4.0f);
  axis->now = 1.0f;
  Frames(40);
  ASSERT_FALSE(player->center->IsVisible());
  auto* changer = engine.CreateGameObject("Minus")->AddComponent<LevelChanger>();
  // Splitting level 4 left 3 on each side, so -5 takes the left cube below zero.
  changer->degreeDelta = -5;
  std::size_t mark = Log::Mark();
  // Built by hand and passed straight to the cube, so the test needs no physics contact between
  // the two objects.
  Collision contact;
  contact.gameObject = &changer->gameObject();
  player->left->OnCollisionStay(contact);
  Frames(10);
  EXPECT_EQ(LossLines(mark), 1);
  EXPECT_FALSE(player->enabled());
  EXPECT_FALSE(player->left) << "emptied by a changer: destroyed";
}

}  // namespace
}  // namespace tr::test
