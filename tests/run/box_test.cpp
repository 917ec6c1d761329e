/*
 * Exercises the ways a cube gains, loses or passes on levels, and how it falls, sinks back after a
 * ramp and enters finish mode. Some cases call the contact handlers directly through Touch and
 * Hit, which fixes the order of contacts within a step, while others let Frames run the
 * simulation. Level changes show up in the cube's fields, its level event, haptics, sound and
 * particles, so one contact is often checked from several sides. Cubes that may be destroyed are
 * watched through Ref or IsAlive.
 */
#include <gtest/gtest.h>

#include "level_content/level_changer.h"
#include "level_content/obstacle.h"
#include "platform/core/hierarchy_loader.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/shader.h"
#include "platform/sdk/haptics.h"
#include "run/ghost_box.h"
#include "run_fixture.h"

namespace tr::test {
namespace {

class BoxTest : public RunFixture {
 protected:
  // Delivers a persisting contact to `self` from `other`, as a physics step does.
  static void Touch(Box& self, GameObject& other) {
    // Only the other object is filled in, so a handler under test sees defaults for the rest of
    // the contact.
    Collision c;
    c.gameObject = &other;
    self.OnCollisionStay(c);
  }
  // Delivers the first moment of a contact. Obstacles are tested through this handler, merges and
  // level changers through the persisting one.
  static void Hit(Box& self, GameObject& other) {
    Collision c;
    c.gameObject = &other;
    self.OnCollisionEnter(c);
  }
  // Subscribes a new counter to the cube's level event and returns its index in counters: 0 for
  // the first call in a test, 1 for the second. An index stays valid when the vector grows.
  int Raised(Box& box) {
    auto counter = std::make_shared<int>(0);
    box.OnLevelUpdate.Add([counter] { ++*counter; });
    counters.push_back(counter);
    return static_cast<int>(counters.size()) - 1;
  }
  // Ownership is shared with the event callbacks, so a count can still be read after its cube has
  // been emptied or destroyed.
  std::vector<std::shared_ptr<int>> counters;
};

// One question to the merge rule: may self absorb other? The answer is not symmetric. x is self's
// own local x, not its distance from the other cube, which stands at x = 0 in each row.
struct MergeCase {
  const char* name;
  int priority, level, otherPriority, otherLevel;
  float x;
  bool center, anyMerge, finish, expected;
};

// The lock rows bracket its end: a side cube is refused at x = 1.0 and at exactly 1.2, and
// accepted at -1.3, so the end itself is still locked and the sign of x does not matter. Levels 28
// and 29 bracket the growth limit in the same way.
TEST_F(BoxTest, MergeRuleTable) {
  const MergeCase cases[] = {
      {"equal road cubes", 1, 3, 1, 3, 0.0f, false, false, false, true},
      {"lower priority never absorbs", 1, 3, 11, 3, 0.0f, false, false, false, false},
      {"levels differ", 11, 3, 1, 4, 1.3f, false, false, false, false},
      {"any merge takes any level", 11, 5, 1, 2, 1.3f, false, true, false, true},
      {"level 28 still grows", 11, 28, 1, 28, 1.3f, false, false, false, true},
      {"level 29 absorbs nothing", 11, 29, 1, 29, 1.3f, false, false, false, false},
      {"absorbed mark 5", 11, 3, 5, 3, 1.3f, false, false, false, false},
      {"priority 10 is never absorbed", 11, 3, 10, 3, 1.3f, false, false, false, false},
      {"side cube inside the lock", 11, 3, 1, 3, 1.0f, false, false, false, false},
      {"side cube at the lock end", 11, 3, 1, 3, 1.2f, false, false, false, false},
      {"side cube past the lock", 11, 3, 1, 3, -1.3f, false, false, false, true},
      {"centre line", 12, 3, 1, 3, 0.0f, true, false, false, true},
      {"priority 6 by the centre cube", 12, 3, 6, 3, 0.0f, true, false, false, true},
      {"priority 6 not by a side cube", 11, 3, 6, 3, 1.3f, false, false, false, false},
      {"priority 6 by priority 6", 6, 3, 6, 3, 0.0f, false, false, false, true},
      {"priority below 7 ignores the lock", 6, 3, 1, 3, 0.5f, false, false, false, true},
      {"finish mode", 12, 3, 1, 3, 0.0f, true, false, true, false},
  };
  // Cubes of earlier rows stay in the scene. They cannot disturb a row, because the rule is asked
  // directly about one pair.
  for (const MergeCase& c : cases) {
    GameObject* self = Spawn(c.center ? "templates/run/center_cube.json" : "templates/run/side_cube.json");
    Box* box = self->GetComponent<Box>();
    box->priority = c.priority;
    box->level = c.level;
    box->anyMerge = c.anyMerge;
    box->SetFinishMode(c.finish);
    self->transform().SetLocalPosition({c.x, 0.0f, 0.0f});
    Box* other = RoadCube(c.otherLevel, {0, 0, 5});
    other->priority = c.otherPriority;
    EXPECT_EQ(box->MergeAvalible(*other), c.expected) << c.name;
  }
}

// A contact is reported to both cubes in one step. The first handler raises a from 3 to 4 and
// marks b with priority 5, but b still exists when its own handler runs. That second call must
// change nothing, or one contact would count twice.
TEST_F(BoxTest, EqualCubesTouchingFromBothSidesMergeOnce) {
  Box* a = RoadCube(3, {0, 0, 0});
  Box* b = RoadCube(3, {0, 0, 1});
  Touch(*a, b->gameObject());
  Touch(*b, a->gameObject());  // the same step, the other side's handler
  EXPECT_EQ(a->level, 4);
  EXPECT_EQ(b->priority, 5);
  EXPECT_EQ(b->level, 3) << "a marked cube neither absorbs nor grows";
  // The Ref is taken while b still exists, and turns false once the frame has destroyed it. The
  // raw pointer could not be tested after that.
  Ref<Box> absorbed = b;
  Frames(1);
  EXPECT_FALSE(absorbed);
  EXPECT_TRUE(a->IsAlive());
}

TEST_F(BoxTest, PlayerCubeAbsorbsRoadCubeThroughPhysicsWithFeedback) {
  Floor();
  // At x = 1.5 the side cube is clear of the lock, which still refuses at 1.2.
  Box* side = Spawn("templates/run/side_cube.json", {1.5f, 0, 0})->GetComponent<Box>();
  side->SetLevel(2);
  Ref<Box> road = RoadCube(2, {1.5f, 0, 3});
  Frames(10);
  // Thirty steps of 0.1 cover the 3 units between the starting positions, so the cubes must meet
  // by then. The loop ends early once the road cube is gone.
  for (int i = 0; i < 30 && road; ++i) {
    side->transform().SetPosition(side->transform().position() + glm::vec3(0, 0, 0.1f));
    Frames(1);
  }
  EXPECT_FALSE(road);
  EXPECT_EQ(side->level, 3);
  EXPECT_EQ(Haptics::Requests().back().type, HapticType::Soft);
  // The pitch follows the level after the merge: 0.6 + 1.4 * 3 / 12 = 0.95.
  EXPECT_NEAR(side->soundPlayer->audioSource->source().Pitch(), 0.6f + 1.4f * 3.0f / 12.0f, 1e-5f);
  EXPECT_TRUE(side->mergeParticles->isPlaying());
}

TEST_F(BoxTest, ObstacleTakesLevelsAndEmptiesOnce) {
  auto* spike = engine.CreateGameObject("Spike")->AddComponent<Obstacle>();
  Box* cube = RoadCube(4, {0, 0, 0});
  int raised = Raised(*cube);
  Hit(*cube, spike->gameObject());
  EXPECT_EQ(cube->level, 3);
  EXPECT_TRUE(cube->particle->isPlaying());
  // The burst shows the level left after the hit, not the one lost: 4 - 1 = 3, whose cell offset
  // is (0.5, 1).
  int numbers = Shader::PropertyToID("_TextureNumbers");
  Renderer* burst = cube->mergeParticles->GetComponent<Renderer>();
  EXPECT_EQ(burst->material()->GetTextureOffset(numbers), ColorScheme::NumberCell(3));
  EXPECT_EQ(burst->material()->color(), scheme->GetTemplate(3).color);
  EXPECT_EQ(Haptics::Requests().back().type, HapticType::Heavy);

  // One level is all this cube has, so the hit empties it. Its object is deactivated, and the
  // event still fires just once.
  Box* small = RoadCube(1, {3, 0, 0});
  int smallRaised = Raised(*small);
  Hit(*small, spike->gameObject());
  EXPECT_EQ(small->level, 0);
  EXPECT_FALSE(small->gameObject().activeSelf());
  EXPECT_EQ(*counters[static_cast<std::size_t>(smallRaised)], 1);
  EXPECT_EQ(*counters[static_cast<std::size_t>(raised)], 1);
}

TEST_F(BoxTest, ObstacleHurtsPlayerCubesOnlyUntilTheNextPhysicsStep) {
  auto* spike = engine.CreateGameObject("Spike")->AddComponent<Obstacle>();
  Box* left = Spawn("templates/run/side_cube.json", {-2, 0, 0})->GetComponent<Box>();
  Box* right = Spawn("templates/run/side_cube.json", {2, 0, 0})->GetComponent<Box>();
  Box* road = RoadCube(5, {0, 0, 4});
  left->SetLevel(4);
  right->SetLevel(4);
  Hit(*left, spike->gameObject());
  // playerIteraction must still be true here. If the first hit cleared it at once, the right cube
  // would pass the same spike unhurt.
  Hit(*right, spike->gameObject());  // the same step
  EXPECT_EQ(left->level, 3);
  EXPECT_EQ(right->level, 3);
  Frames(3);
  EXPECT_FALSE(spike->playerIteraction);
  Hit(*left, spike->gameObject());
  EXPECT_EQ(left->level, 3);
  Hit(*road, spike->gameObject());
  EXPECT_EQ(road->level, 4) << "road cubes are always hurt";
}

// A changer is used up by its first contact. The delta is applied without clamping, so 3 - 4
// leaves the cube at -1.
TEST_F(BoxTest, LevelChangersAddAndTakeLevels) {
  Box* cube = Spawn("templates/run/side_cube.json")->GetComponent<Box>();
  cube->SetLevel(2);
  auto* plus = engine.CreateGameObject("Plus")->AddComponent<LevelChanger>();
  plus->degreeDelta = 1;
  Touch(*cube, plus->gameObject());
  EXPECT_EQ(cube->level, 3);
  EXPECT_FALSE(plus->IsAlive());
  EXPECT_EQ(Haptics::Requests().back().type, HapticType::Soft);

  auto* minus = engine.CreateGameObject("Minus")->AddComponent<LevelChanger>();
  minus->degreeDelta = -4;
  int raised = Raised(*cube);
  Touch(*cube, minus->gameObject());
  EXPECT_EQ(cube->level, -1);
  EXPECT_FALSE(cube->IsAlive()) << "emptied by a changer: destroyed";
  EXPECT_EQ(*counters[static_cast<std::size_t>(raised)], 1);
}

// IsGrounded does more than answer: a cube that finds no ground swaps its box collider for a
// sphere and is handed over to gravity.
TEST_F(BoxTest, GroundProbeTurnsACubeOffTheRoadIntoAFallingSphere) {
  Floor(20.0f);
  Box* onRoad = Spawn("templates/run/side_cube.json", {0, 0, 5})->GetComponent<Box>();
  Box* off = Spawn("templates/run/side_cube.json", {30, 0, 5})->GetComponent<Box>();
  Box* landing = Spawn("templates/run/side_cube.json", {-30, 0, 5})->GetComponent<Box>();
  // This cube is as far off the floor as the falling one. The landing flag alone makes it count as
  // grounded.
  landing->isLanding = true;
  EXPECT_TRUE(onRoad->IsGrounded()) << "its own collider does not count as ground, the floor does";
  EXPECT_TRUE(landing->IsGrounded());
  EXPECT_FALSE(off->IsGrounded());
  EXPECT_FALSE(off->box->enabled());
  EXPECT_NE(off->GetComponent<SphereCollider>(), nullptr);
  Rigidbody* body = off->GetComponent<Rigidbody>();
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(body->useGravity);
  off->transform().SetPosition({0, 0, 5});  // back over the floor: the change is for good
  EXPECT_FALSE(off->IsGrounded());
  // Moved off the floor again, as it would otherwise come to rest there and never drop below -3.
  off->transform().SetPosition({30, 0, 5});
  Frames(60);
  EXPECT_LT(off->transform().position().y, -3.0f);
}

TEST_F(BoxTest, SinkingBackAfterARampTakesOneSecondPerUnit) {
  GameObject* group = engine.CreateGameObject("Group");
  Box* cube = Spawn("templates/run/side_cube.json", {0.8f, 0, 0}, &group->transform())->GetComponent<Box>();
  cube->isLanding = true;
  cube->height = glm::vec2(1.4f);
  // Switched off first, so that the final check proves landing turns the trail back on.
  cube->SetTrailEnabled(false);
  cube->GetAnimator()->SetBool("salto", true);
  int frames = 0;
  // The frame limit ends the loop if the cube never lands.
  while (cube->isLanding && frames < 200) {
    Frames(1, 0.02f);
    cube->UpdateFalling(0.0f);
    ++frames;
    if (cube->height.x > 0.9f) {
      EXPECT_TRUE(cube->GetAnimator()->GetBool("salto"));
    }
  }
  // 1.4 / 0.02 = 70. One frame of slack allows for rounding in the repeated subtraction.
  EXPECT_NEAR(frames, 70, 1);  // 1.4 s at 0.02 s
  EXPECT_FALSE(cube->GetAnimator()->GetBool("salto"));
  EXPECT_EQ(cube->transform().localPosition(), glm::vec3(0.8f, 0.0f, 0.0f));
  EXPECT_TRUE(cube->trail->emitting);
}

// The first hit takes the cube from 6 to 5, but deactivating the spike stops its disarming, so it
// comes back armed. The second hit takes 5 to 4 and must start the disarming afresh, or the spike
// would stay armed for good.
TEST_F(BoxTest, ASpikeWhoseDisablingWasCutShortIsDisarmedByTheNextContact) {
  auto* spike = engine.CreateGameObject("Spike")->AddComponent<Obstacle>();
  Box* cube = Spawn("templates/run/side_cube.json", {2, 0, 0})->GetComponent<Box>();
  cube->SetLevel(6);
  Hit(*cube, spike->gameObject());
  spike->gameObject().SetActive(false);  // its routine ends with it
  Frames(3);
  spike->gameObject().SetActive(true);
  EXPECT_TRUE(spike->playerIteraction);
  Hit(*cube, spike->gameObject());
  EXPECT_EQ(cube->level, 4);
  Frames(3);
  EXPECT_FALSE(spike->playerIteraction);
}

TEST_F(BoxTest, FinishModeSwitchesTheBodyFromAnEventOrFromTheScene) {
  for (const char* kind : {"side_cube", "center_cube"}) {
    SCOPED_TRACE(kind);
    Box* cube = Spawn(std::string("templates/run/") + kind + ".json")->GetComponent<Box>();
    // The lookup uses the type name of the spawned cube itself, so the method has to be reachable
    // for both kinds.
    const ComponentType* type = TypeRegistry::Instance().FindComponent(cube->TypeName());
    ASSERT_NE(type->FindMethod("SetFinishMode"), nullptr);
    (*type->FindMethod("SetFinishMode"))(*cube, EventArg{true});
    EXPECT_TRUE(cube->FinishMode());
    EXPECT_EQ(cube->GetComponent<Rigidbody>()->collisionDetectionMode, CollisionDetectionMode::ContinuousSpeculative);

    // The template is loaded with only finishMode overridden. No code calls SetFinishMode on the
    // copy, yet its body must have switched as well.
    auto authored = HierarchyLoader::Load(
        nlohmann::json::parse(std::string(R"({"objects": [{"template": "templates/run/)") + kind +
                              R"(.json", "components": {")" + cube->TypeName() + R"(": {"finishMode": true}}}]})"),
        "authored");
    ASSERT_TRUE(authored.ok()) << authored.error;
    GameObject* copy = engine.Instantiate(*authored.objects.front());
    EXPECT_TRUE(copy->GetComponent<Box>()->FinishMode());
    EXPECT_EQ(copy->GetComponent<Rigidbody>()->collisionDetectionMode, CollisionDetectionMode::ContinuousSpeculative);
  }
}

}  // namespace
}  // namespace tr::test
