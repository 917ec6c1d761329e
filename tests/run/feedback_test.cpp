/*
 * Tests the sound and motion that accompany play: merge pitch, jelly shaking and wandering, the
 * person's tint and timed sound stops. The components are mostly built in code and stepped with
 * Frames, then read back through transforms, materials and audio sources. Where scenes call a
 * method by name, CallAuthored goes through the type registry, so the registration is tested along
 * with the behaviour.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/asset_database.h"
#include "platform/core/type_registry.h"
#include "platform/render/mesh_renderer.h"
#include "run/jelly_scaler.h"
#include "run/jelly_shaker.h"
#include "run/person.h"
#include "run/sound_player.h"
#include "run_fixture.h"

namespace tr::test {
namespace {

using FeedbackTest = RunFixture;

// Calls a method the way an authored event does.
void CallAuthored(Component& target, const char* method, EventArg arg) {
  // The target's type must be registered, as the lookup result is used at once. A missing method
  // fails the test but returns only from this helper, so the calling test goes on.
  const MethodInvoker* invoker = TypeRegistry::Instance().FindComponent(target.TypeName())->FindMethod(method);
  ASSERT_NE(invoker, nullptr) << method;
  (*invoker)(target, arg);
}

// The pitch is 0.6 + 1.4 * level / 12 with the level held to 0..12: level 6 gives 1.3, 20 gives
// the same 2.0 as 12, and -2 the same 0.6 as 0.
TEST_F(FeedbackTest, MergePitchRisesWithTheLevel) {
  const std::pair<int, float> cases[] = {{0, 0.6f}, {3, 0.95f}, {6, 1.3f}, {12, 2.0f}, {20, 2.0f}, {-2, 0.6f}};
  auto* player = engine.CreateGameObject("Sound")->AddComponent<SoundPlayer>();
  ASSERT_TRUE(player->audioSource) << "adds its own source";
  player->merge = AssetDatabase::Load<AudioClipAsset>("sounds/merge_pop");
  for (auto [level, pitch] : cases) {
    player->PlayMerge(level);
    EXPECT_NEAR(player->audioSource->source().Pitch(), pitch, 1e-5f) << level;
  }
  // One sound is started per call, even when the pitch is the same as before.
  EXPECT_EQ(player->audioSource->source().Played().size(), std::size(cases));
}

// Shake has to put the scale back before it starts again. Otherwise the new shake would take a
// deformed scale as its start and end on it.
TEST_F(FeedbackTest, ShakeStopsAnEndlessShakeAndPlaysOne) {
  GameObject* go = engine.CreateGameObject("Jelly");
  auto* jelly = go->AddComponent<JellyScaler>();
  jelly->_always = true;
  jelly->_duration = 0.5f;
  Frames(10);
  EXPECT_NE(go->transform().localScale(), glm::vec3(1.0f));
  jelly->Shake();
  EXPECT_EQ(go->transform().localScale(), glm::vec3(1.0f));
  Frames(60);
  EXPECT_EQ(go->transform().localScale(), glm::vec3(1.0f)) << "one shake, ended on its start";
}

TEST_F(FeedbackTest, ShakerWandersWithinItsRadius) {
  GameObject* parent = engine.CreateGameObject("Parent");
  GameObject* go = engine.CreateGameObject("Shaker", &parent->transform());
  go->transform().SetLocalPosition({1, 2, 3});
  auto* shaker = go->AddComponent<JellyShaker>();
  shaker->freq = 2.0f;
  // Only x, 0.3, limits the distance checked below; the larger y and z must not widen it.
  shaker->amplitude = {0.3f, 5.0f, 5.0f};
  // The first cycle stands at the parent's origin, the second walks toward the first target
  // and a new target is drawn a frame short of it, so the third still starts a little wide.
  // From the fourth cycle on the shaker stays within its radius, up to that last frame's step.
  Frames(93);
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    EXPECT_LE(glm::distance(go->transform().localPosition(), shaker->StartPoint()), 0.3f + 0.02f);
  }
}

// With an offset of 0.8 the person shows the side level 4, and with 0.5 the main level 5, so the
// switch lies between the two.
TEST_F(FeedbackTest, PersonShowsTheSideLevelOnlyWhileWideSplit) {
  GameObject* go = engine.CreateGameObject("Person");
  auto* person = go->AddComponent<Person>();
  person->scheme = AssetRef<ColorScheme>(scheme);
  auto* body = go->AddComponent<MeshRenderer>();
  body->SetSharedMaterial(AssetDatabase::Load<Material>("schemes/changer.json"));
  person->baseRenderer = body;
  auto* animator = go->AddComponent<Animator>();
  person->animator = animator;
  // A minimal controller: one float parameter and one layer whose default state is the single
  // state it holds.
  auto controller = std::make_shared<AnimatorController>();
  AnimatorController::Parameter split;
  split.name = "split";
  split.type = "float";
  controller->parameters().push_back(split);
  AnimatorController::Layer base;
  base.name = "Base";
  base.defaultState = "Idle";
  base.states.push_back({});
  base.states.back().name = "Idle";
  controller->layers().push_back(base);
  std::string error;
  ASSERT_TRUE(controller->Build(&error)) << error;
  animator->SetController(controller);
  // The tint may replace only red, green and blue; the material's own alpha has to stay.
  float alpha = body->material()->color().a;
  person->SetOffset(0.8f);
  person->SetDegree(5, 4, 4);
  EXPECT_EQ(glm::vec3(body->material()->color()), glm::vec3(scheme->templates[4].color));
  EXPECT_FLOAT_EQ(body->material()->color().a, alpha);
  person->SetOffset(0.5f);
  person->SetDegree(5, 4, 4);
  EXPECT_EQ(glm::vec3(body->material()->color()), glm::vec3(scheme->templates[5].color));
  // An event carries a single value, so the registered method must work with the main level alone.
  CallAuthored(*person, "SetDegree", 7);
  EXPECT_EQ(glm::vec3(body->material()->color()), glm::vec3(scheme->templates[7].color));
  person->SetupPerson();
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(FeedbackTest, SceneEventsStopTheSound) {
  SoundPlayer* sounds = Spawn("templates/run/center_cube.json")->GetComponent<Box>()->soundPlayer.Get();
  AudioSourceComponent& source = *sounds->audioSource;
  auto clip = AssetDatabase::Load<AudioClipAsset>("sounds/merge_pop");
  source.clip = AssetRef<AudioClipAsset>(clip);
  // Looping keeps the clip from ending by itself, which would pass the final check without any
  // stop.
  source.loop = true;
  // After 0.1 s of game time, or once the clip reaches 0.05 s.
  for (const char* method : {"StopSound", "StopOn"}) {
    SCOPED_TRACE(method);
    source.Play();
    CallAuthored(*sounds, method, std::string(method) == "StopSound" ? 0.1f : 0.05f);
    // Still playing after one frame and silent eight frames later: the stop must be delayed, not
    // immediate.
    Frames(1);
    EXPECT_TRUE(source.isPlaying());
    Frames(8);
    EXPECT_FALSE(source.isPlaying());
  }

}

}  // namespace
}  // namespace tr::test
