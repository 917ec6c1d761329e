/*
 * Drives the Animation component with clips built in code and reads the object's height to see
 * which clip played and how far. Each clip rises linearly from 0 to its own height in one second
 * and fires Hit at the end.
 */
#include "anim_fixture.h"

namespace tr::test {
namespace {

class AnimationTest : public AnimFixture {
 protected:
  static std::shared_ptr<AnimationClip> Rise(const char* name, float height) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetName(name);
    clip->AddCurve("", "Transform", "localPosition.y",
                   AnimationCurve({{0, 0}, {1, height}}, AnimationCurve::Interpolation::Linear));
    clip->AddEvent(1.0f, "Hit", 1);
    return clip;
  }
};

TEST_F(AnimationTest, DefaultClipPlaysOnEnableHoldsItsEndAndStops) {
  GameObject* go = engine.CreateGameObject("Spike");
  auto* probe = go->AddComponent<EventProbe>();
  // Inactive while the clips are attached, so that activating it below is what starts the default
  // clip.
  go->SetActive(false);
  Animation* animation = go->AddComponent<Animation>();
  animation->clip = AssetRef<AnimationClip>(Rise("Up", 2.0f));
  animation->AddClip(Rise("High", 5.0f));
  // The length is not set by hand; the last key and the event both lie at 1 s.
  EXPECT_FLOAT_EQ(animation->clip->length(), 1.0f);
  go->SetActive(true);
  EXPECT_TRUE(animation->IsPlaying("Up"));
  Seconds(0.5f);
  EXPECT_NEAR(go->transform().localPosition().y, 1.0f, 0.05f);
  // Now 1.5 s in, past the one-second end: the height must stay at 2 and the event must have fired
  // just once.
  Seconds(1.0f);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 2.0f);
  EXPECT_EQ(probe->hits.size(), 1u);

  ASSERT_TRUE(animation->Play("High"));
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 5.0f);
  EXPECT_FALSE(animation->Play("Missing"));
}

TEST_F(AnimationTest, SwappingTheDefaultClipPlaysTheNewOneNextTime) {
  GameObject* go = engine.CreateGameObject("Hammer");
  Animation* animation = go->AddComponent<Animation>();
  animation->clip = AssetRef<AnimationClip>(Rise("Intro", 1.0f));
  animation->Play();
  Seconds(animation->clip->averageDuration());
  animation->clip = AssetRef<AnimationClip>(Rise("Loop", 3.0f));
  EXPECT_FALSE(animation->IsPlaying("Loop")) << "changing the default does not start it";
  animation->Play();
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 3.0f);
}

}  // namespace
}  // namespace tr::test
