/*
 * Runs animator controllers frame by frame and checks their states, parameters, events and the
 * transform they drive. Several tests share the cube controller from the assets, where layer 2
 * holds the merge pop and layer 1 the idle, lean, salto and finish states. Others build a clip or
 * controller in code to control its timing exactly. The last test writes faulty controllers to a
 * temporary folder and checks that loading explains the fault.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "anim_fixture.h"
#include "platform/anim/animator_override_controller.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/math/rotation.h"

namespace tr::test {
namespace {

// A component with authored fields a clip can drive.
class Glow : public Component {
  TR_COMPONENT(Glow)
 public:
  float strength = 0.0f;
  glm::vec4 tint{1.0f};
  void Describe(FieldVisitor& v) override {
    Field(v, "strength", strength);
    Field(v, "tint", tint);
  }
};

class AnimatorTest : public AnimFixture {
 protected:
  Animator* MakeCube() {
    GameObject* go = engine.CreateGameObject("Cube");
    probe = go->AddComponent<EventProbe>();
    Animator* animator = go->AddComponent<Animator>();
    animator->SetController(Load<AnimatorController>("animation/cube.json"));
    // One frame lets the animator enter its starting states before a test sets any parameter.
    Frames(1);
    return animator;
  }
  // Signed turn of q about a unit axis, in degrees. The vector part along the axis is sin(a/2) and
  // w is cos(a/2), so twice their atan2 gives a. The remainder brings it into -180..180: 350
  // becomes -10, and q and -q, which are the same rotation, give the same angle.
  static float AngleAbout(const glm::quat& q, const glm::vec3& axis) {
    float a = glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), axis), q.w));
    return std::remainder(a, 360.0f);
  }
  // Set by MakeCube; after two calls it points at the later cube's probe.
  EventProbe* probe = nullptr;
};

TEST(AnimatorIds, AreTheSignedCrc32OfTheName) {
  struct Case {
    const char* name;
    // The id is the unsigned checksum read as a signed 32-bit int, so large values turn negative:
    // 3421780262 for "123456789" becomes -873187034.
    int id;
  } cases[] = {{"merge", -345401511}, {"123456789", -873187034}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(Animator::StringToHash(c.name), c.id) << c.name;
}

TEST_F(AnimatorTest, MergeTriggerPopsOnceAndIsConsumed) {
  Animator* animator = MakeCube();
  Transform& t = animator->transform();
  EXPECT_TRUE(animator->IsInState("None", 2));
  animator->SetTrigger(Animator::StringToHash("merge"));
  animator->SetTrigger("merge");  // set twice before a frame: still one pop
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Pop", 2));
  Seconds(0.05f);
  EXPECT_GT(t.localScale().x, 1.1f);
  EXPECT_LT(t.localScale().y, 0.9f);
  Seconds(0.35f);
  EXPECT_TRUE(animator->IsInState("None", 2));
  EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f);
  // A trigger that stayed set would start another pop during this half second.
  Seconds(0.5f);
  EXPECT_TRUE(animator->IsInState("None", 2));
}

TEST_F(AnimatorTest, SaltoFlipsFullyAndWaitsForTheBoolBeforeIdle) {
  Animator* animator = MakeCube();
  Transform& t = animator->transform();
  animator->SetBool("salto", true);
  Seconds(0.3f);
  EXPECT_TRUE(animator->IsInState("Salto", 1));
  // The size of the angle alone is compared, so the flip may go either way round.
  EXPECT_GT(std::abs(AngleAbout(t.localRotation(), {1, 0, 0})), 60.0f);
  Seconds(0.5f);
  EXPECT_TRUE(animator->IsInState("Salto", 1)) << "the bool still holds it";
  // A turn of 360 degrees reads as 0 because AngleAbout wraps it.
  EXPECT_NEAR(std::abs(AngleAbout(t.localRotation(), {1, 0, 0})), 0.0f, 0.5f) << "a whole turn ends upright";
  animator->SetBool("salto", false);
  Frames(2);
  EXPECT_TRUE(animator->IsInState("Idle", 1));
}

TEST_F(AnimatorTest, LeanFollowsTheBlendFloatWhileControlled) {
  Animator* animator = MakeCube();
  animator->SetBool("control", true);
  animator->SetFloat("blend", 1.0f);
  Seconds(0.3f);
  EXPECT_TRUE(animator->IsInState("Lean", 1));
  // The lean is proportional to the float: 1 gives -14 degrees about z, so -0.5 gives 7 the other
  // way.
  EXPECT_NEAR(AngleAbout(animator->transform().localRotation(), {0, 0, 1}), -14.0f, 0.5f);
  animator->SetFloat("blend", -0.5f);
  // One frame is enough here, as the float changes the pose within the state and no transition has
  // to finish.
  Frames(1);
  EXPECT_NEAR(AngleAbout(animator->transform().localRotation(), {0, 0, 1}), 7.0f, 0.5f);
  animator->SetBool("control", false);
  Seconds(0.4f);
  EXPECT_TRUE(animator->IsInState("Idle", 1));
  EXPECT_NEAR(AngleAbout(animator->transform().localRotation(), {0, 0, 1}), 0.0f, 0.5f);
}

TEST_F(AnimatorTest, FinishCallsItsEventOnceAndPlayRestartsAState) {
  Animator* animator = MakeCube();
  animator->SetTrigger("finish");
  Seconds(1.0f);
  EXPECT_TRUE(animator->IsInState("Finish", 1));
  EXPECT_EQ(probe->handled, 1);
  // The state is already current, yet Play must take it back to its beginning: the normalized time
  // drops below 0.1 and the event fires a second time.
  animator->Play("Finish");
  Frames(1);
  EXPECT_LT(animator->CurrentNormalizedTime(1), 0.1f);
  Seconds(0.6f);
  EXPECT_EQ(probe->handled, 2);
}

TEST_F(AnimatorTest, EventsCallTheirMethodAtTheirTimeOnEveryLoop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->SetName("Beat");
  clip->SetLoop(true);
  // Without curves the clip has no keys to span a second, so the length is set by hand. In 2.2 s
  // the event at 0.5 s comes round at 0.5 and 1.5; the next, at 2.5, is not reached.
  clip->SetLength(1.0f);
  clip->AddEvent(0.5f, "Hit", 7);
  auto controller = std::make_shared<AnimatorController>();
  AnimatorController::Layer& layer = controller->layers().emplace_back();
  layer.states.push_back({});
  layer.states[0].name = "Beat";
  layer.states[0].clip = AssetRef<AnimationClip>(clip);
  std::string error;
  // Build comes after the layers are filled in, and the animator gets the controller only once it
  // has succeeded.
  ASSERT_TRUE(controller->Build(&error)) << error;

  GameObject* go = engine.CreateGameObject("Drum");
  auto* recorder = go->AddComponent<EventProbe>();
  go->AddComponent<Animator>()->SetController(controller);
  Seconds(2.2f);
  ASSERT_EQ(recorder->hits.size(), 2u);
  EXPECT_EQ(recorder->hits[0].value, 7);
  // An event is noticed in a frame, not between frames, so the recorded time may be off by a frame
  // of 1/60 s; the half frame more covers rounding.
  EXPECT_NEAR(recorder->hits[0].at, 0.5f, 1.5f / 60);
  EXPECT_NEAR(recorder->hits[1].at, 1.5f, 1.5f / 60);
}

TEST_F(AnimatorTest, OverrideSwapsAClipByNameAndKeepsTheState) {
  Animator* animator = MakeCube();
  auto turned = std::make_shared<AnimationClip>();
  turned->SetName("StarSpin");
  turned->SetLoop(true);
  // Both keys hold 90 degrees, so the result does not depend on how far the clip has played.
  turned->AddCurve("", "Transform", "localEulerAngles.y", AnimationCurve({{0, 90}, {1, 90}}));
  animator->SetBool("control", true);
  Seconds(0.3f);
  auto skin = std::make_shared<AnimatorOverrideController>(animator->runtimeAnimatorController());
  // The override is looked up by the name of the clip it replaces, not by the name of the new
  // clip, and an unknown name is refused.
  ASSERT_TRUE(skin->SetOverride("Spin", turned));
  EXPECT_FALSE(skin->SetOverride("NoSuchClip", turned));
  // The swap happens while Lean is current; both the state and the bool must survive it.
  animator->SetController(skin);
  EXPECT_TRUE(animator->IsInState("Lean", 1));
  EXPECT_TRUE(animator->GetBool("control"));
  animator->SetBool("control", false);
  Seconds(0.5f);
  // The 90 degrees about y come from the replacement clip, so seeing them shows that the override
  // took effect.
  EXPECT_NEAR(AngleAbout(animator->transform().localRotation(), {0, 1, 0}), 90.0f, 0.5f);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
  Animator* paused = MakeCube();
  Animator* running = MakeCube();
  running->updateMode = "unscaled";
  // Frames still run with their usual delta, but scaled time stands still. The first cube takes
  // its trigger and enters Pop, then can't leave it; the second runs on unscaled time and
  // finishes.
  Time::SetTimeScale(0.0f);
  paused->SetTrigger("merge");
  running->SetTrigger("merge");
  Seconds(0.5f);
  EXPECT_TRUE(paused->IsInState("Pop", 2));
  EXPECT_TRUE(running->IsInState("None", 2));
  // The time scale is global, so it is put back for the tests that follow.
  Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, ComponentFieldsAndRegisteredBindersAreAnimatable) {
  // Static so that the lambdas below reach it without a capture, and so that it outlives the test,
  // as the binder is not unregistered here.
  static float materialRed = 0.0f;
  Animator::RegisterPropertyBinder([](GameObject& go, std::string_view component, std::string_view property)
                                       -> std::optional<PropertyBinding> {
    // The binder declines whatever it does not handle; "strength" and "tint.a" are animated
    // through the fields Glow describes.
    if (component != "Glow" || property != "material._Color.r") return std::nullopt;
    return PropertyBinding{[] { return materialRed; }, [](float v) { materialRed = v; }, go.Life()};
  });
  GameObject* go = engine.CreateGameObject("Lamp");
  GameObject* bulb = engine.CreateGameObject("Bulb", &go->transform());
  Glow* glow = bulb->AddComponent<Glow>();
  auto clip = std::make_shared<AnimationClip>();
  // The path is relative to the object that plays the clip, so "Bulb" picks the child. Halfway
  // through its second the strength is halfway from 0 to 2, hence the 1 expected below.
  clip->AddCurve("Bulb", "Glow", "strength", AnimationCurve({{0, 0}, {1, 2}}, AnimationCurve::Interpolation::Linear));
  clip->AddCurve("Bulb", "Glow", "tint.a", AnimationCurve({{0, 0.5f}}));
  clip->AddCurve("Bulb", "Glow", "material._Color.r", AnimationCurve({{0, 0.25f}}));
  Animation* animation = go->AddComponent<Animation>();
  animation->clip = AssetRef<AnimationClip>(clip);
  animation->Play();
  Seconds(0.5f);
  EXPECT_NEAR(glow->strength, 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(glow->tint.a, 0.5f);
  EXPECT_FLOAT_EQ(materialRed, 0.25f);
}

TEST_F(AnimatorTest, MissingParametersAndStatesAreLoggedNotFatal) {
  Animator* animator = MakeCube();
  // Five faulty calls follow, the missing "split" twice among them, and exactly four lines are
  // expected, so logging one line per call would fail.
  auto mark = Log::Mark();
  animator->SetFloat("split", 1.0f);
  animator->SetFloat("split", 2.0f);
  animator->SetTrigger("salto");  // a bool, not a trigger
  animator->Play("Nowhere");
  EXPECT_FALSE(animator->GetBool("missing"));
  auto lines = Log::Since(mark);
  EXPECT_EQ(lines.size(), 4u);
}

class BadControllerTest : public AnimFixture {};

// Each case holds one mistake. The error must contain both the reason and the asset path, so that
// an author can find the file to correct.
TEST_F(BadControllerTest, LoadFailsWithTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  } cases[] = {
      {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}]})",
       "no state \"B\""},
      {R"({"parameters": [{"name": "f", "type": "float"}], "layers": [{"states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "f", "mode": "if"}]}]}]})",
       "does not fit"},
      {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]}]})",
       "needs a condition or an exit time"},
      {R"({"parameters": [{"name": "x", "type": "vector"}], "layers": [{"states": [{"name": "A"}]}]})",
       "type must be"},
      {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions":
          [{"parameter": "nope", "mode": "if"}]}]}]})",
       "no parameter \"nope\""},
  };
  auto dir = std::filesystem::temp_directory_path() / "twinroad_anim_bad";
  std::filesystem::create_directories(dir / "animation");
  // Replaces the root that SetUp chose; the next animation test sets its own again.
  AssetDatabase::SetRoot(dir);
  int n = 0;
  for (const Case& c : cases) {
    std::string path = "animation/bad" + std::to_string(n++) + ".json";
    auto doc = nlohmann::json::parse(c.json);
    doc["type"] = "AnimatorController";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / path) << doc.dump();
    std::string error;
    EXPECT_FALSE(AssetDatabase::Load<AnimatorController>(path, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tr::test
