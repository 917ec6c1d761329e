/*
 * Checks the play position, one-shots and pausing of audio sources on the headless backend, where
 * positions move as the test calls Update. The clips are silent, so results rest on the seconds
 * stepped and the pitch, not on sound. The listener pause is shared by the sources, so the fixture
 * lifts it after each test. The last test asks for a real device and accepts either outcome.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"

namespace tr {
namespace {

std::shared_ptr<AudioClip> Silence(const char* name, float seconds) {
  const std::vector<float> samples(static_cast<std::size_t>(seconds * 1000.0f), 0.0f);
  return AudioClip::FromSamples(name, samples, 1, 1000);
}

struct HeadlessAudioTest : testing::Test {
  HeadlessAudioTest() { AudioSystem::Start(AudioBackend::Headless); }
  ~HeadlessAudioTest() override { AudioListener::SetPaused(false); }
  void Run(float seconds, float step = 0.05f) {
    // The small margin keeps rounding in t from adding a step: 0.5 s in steps of 0.05 is ten
    // updates.
    for (float t = 0.0f; t < seconds - 1e-4f; t += step) AudioSystem::Update(step);
  }
  AudioSource source;
};

TEST_F(HeadlessAudioTest, PositionAdvancesAtThePitchAndResetsWhenTheClipEnds) {
  source.SetClip(Silence("brake", 2.0f));
  source.SetPitch(1.5f);
  source.Play();
  Run(0.5f);
  EXPECT_TRUE(source.IsPlaying());
  // 0.5 s at pitch 1.5 is 0.75 s of clip. One more second would reach 2.25, past the 2 s end, so
  // the source stops and returns to 0.
  EXPECT_NEAR(source.Time(), 0.75f, 1e-4f);
  Run(1.0f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_F(HeadlessAudioTest, PlayStartsFromASetPositionElseRestartsAPlayingClip) {
  source.SetClip(Silence("brake", 2.0f));
  source.SetTime(0.8f);
  source.Play();
  Run(0.2f);
  EXPECT_NEAR(source.Time(), 1.0f, 1e-4f);
  // Play on a running clip starts it over, unless SetTime was called just before, as with the 1.5
  // below.
  source.Play();
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
  source.SetTime(1.5f);
  source.Play();
  EXPECT_FLOAT_EQ(source.Time(), 1.5f);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
  source.SetTime(5.0f);
  EXPECT_FLOAT_EQ(source.Time(), 2.0f);  // held to the clip's length
}

TEST_F(HeadlessAudioTest, OneShotsPlayOverTheClipAndAreRecordedWithThePitch) {
  const std::size_t mark = AudioSystem::Mark();
  auto merge = Silence("merge", 0.2f);
  source.SetPitch(0.6f);
  source.PlayOneShot(merge);
  source.SetPitch(2.0f);
  source.PlayOneShot(merge);
  source.PlayOneShot(nullptr);
  EXPECT_EQ(source.OneShotsPlaying(), 2);
  EXPECT_FALSE(source.IsPlaying());
  // At pitch 0.6 the first one-shot would need 0.2 / 0.6 = 0.33 s. It ends sooner because a new
  // pitch also speeds up one-shots already playing, while the record keeps the pitch of the call.
  Run(0.15f);
  EXPECT_EQ(source.OneShotsPlaying(), 0);  // both end by 0.1 s of clip time at pitch 2

  const auto played = AudioSystem::Since(mark);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "merge");
  EXPECT_TRUE(played[0].oneShot);
  EXPECT_FLOAT_EQ(played[0].pitch, 0.6f);
  EXPECT_FLOAT_EQ(played[1].pitch, 2.0f);
  EXPECT_EQ(source.Played().size(), 2u);
}

TEST_F(HeadlessAudioTest, TheListenerPauseHoldsEverySourceIncludingNewOnes) {
  source.SetClip(Silence("a", 2.0f));
  source.Play();
  Run(0.5f);
  AudioListener::SetPaused(true);
  AudioSource later;
  later.SetClip(Silence("b", 2.0f));
  // Started during the pause, this source waits at 0 and moves only once the pause is lifted.
  later.Play();
  Run(1.0f);
  EXPECT_TRUE(AudioListener::Paused());
  EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(later.Time(), 0.0f);
  EXPECT_TRUE(source.IsPlaying());
  AudioListener::SetPaused(false);
  Run(0.25f);
  EXPECT_NEAR(source.Time(), 0.75f, 1e-4f);
  EXPECT_NEAR(later.Time(), 0.25f, 1e-4f);
}

TEST_F(HeadlessAudioTest, LoopingClipWrapsAround) {
  source.SetClip(Silence("loop", 1.0f));
  source.SetLoop(true);
  source.Play();
  Run(1.25f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.25f, 1e-3f);
}

TEST_F(HeadlessAudioTest, AnUnavailableDeviceFallsBackToHeadlessWithOneLogLine) {
  // Either backend is right here: with no sound card the system must keep running silently.
  const std::size_t mark = Log::Mark();
  source.SetClip(Silence("a", 2.0f));
  source.SetPitch(1.3f);
  // The source already holds a clip and a pitch, and both must carry over to whichever backend
  // comes up.
  const AudioBackend running = AudioSystem::Start(AudioBackend::Device);
  if (running == AudioBackend::Headless) {
    const auto lines = Log::Since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("[Audio] "), std::string::npos);
  } else {
    EXPECT_EQ(running, AudioBackend::Device);
  }
  EXPECT_FLOAT_EQ(source.Pitch(), 1.3f);
  EXPECT_EQ(source.Clip()->Name(), "a");
  AudioSystem::Shutdown();
  EXPECT_EQ(AudioSystem::Current(), AudioBackend::Headless);
}

}  // namespace
}  // namespace tr
