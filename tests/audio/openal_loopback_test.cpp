#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"

namespace tr {
namespace {

// The mixer dithers its 16-bit output, so silence is a sample or two, not zero.
constexpr int kSilent = 16;

// The real OpenAL mixer, rendering into memory instead of a sound card.
struct LoopbackTest : testing::Test {
  void SetUp() override {
    if (AudioSystem::Start(AudioBackend::Loopback) != AudioBackend::Loopback) {
      GTEST_SKIP() << "OpenAL Soft has no loopback device here";
    }
  }
  void TearDown() override {
    AudioListener::SetPaused(false);
    AudioSystem::Shutdown();
  }
  // Renders `seconds` of output; returns the loudest sample after the first 20 ms, which
  // the mixer spends fading sources in and out so that starts and stops do not click.
  int Render(float seconds) {
    std::vector<std::int16_t> frames(static_cast<std::size_t>(seconds * 44100.0f) * 2);
    AudioSystem::RenderLoopback(frames);
    AudioSystem::Update(seconds);
    int peak = 0;
    for (std::size_t i = 2 * 882; i < frames.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(frames[i])));
    return peak;
  }
  static std::shared_ptr<AudioClip> Tone(float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 44100.0f));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.06f);
    return AudioClip::FromSamples("tone", samples, 1, 44100);
  }
};

TEST_F(LoopbackTest, ThePlayPositionFollowsTheMixedAudioAndItsPitch) {
  AudioSource source;
  source.SetClip(Tone(2.0f));
  source.SetPitch(2.0f);
  source.SetTime(0.5f);
  source.Play();
  EXPECT_GT(Render(0.25f), 1000);
  EXPECT_NEAR(source.Time(), 1.0f, 0.03f);
  Render(0.6f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);

  // A braking segment: jump while playing, then play on from there.
  source.SetPitch(1.0f);
  source.Play();
  Render(0.1f);
  source.SetTime(1.5f);
  source.Play();
  EXPECT_NEAR(source.Time(), 1.5f, 0.01f);
  Render(0.2f);
  EXPECT_NEAR(source.Time(), 1.7f, 0.03f);
}

TEST_F(LoopbackTest, TheListenerPauseSilencesAndHoldsTheSources) {
  AudioSource source;
  source.SetClip(Tone(2.0f));
  source.Play();
  Render(0.2f);
  AudioListener::SetPaused(true);
  const float held = source.Time();
  EXPECT_LT(Render(0.2f), kSilent);
  EXPECT_FLOAT_EQ(source.Time(), held);
  EXPECT_TRUE(source.IsPlaying());
  AudioListener::SetPaused(false);
  EXPECT_GT(Render(0.2f), 1000);
  EXPECT_GT(source.Time(), held + 0.15f);
}

TEST_F(LoopbackTest, OneShotsMixOverTheClipAndEndOnTheirOwn) {
  AudioSource source;
  source.PlayOneShot(Tone(0.1f));
  source.PlayOneShot(Tone(0.1f));
  EXPECT_EQ(source.OneShotsPlaying(), 2);
  EXPECT_GT(Render(0.05f), 1000);
  Render(0.2f);
  EXPECT_EQ(source.OneShotsPlaying(), 0);
  source.Stop();
  EXPECT_LT(Render(0.05f), kSilent);
}

TEST_F(LoopbackTest, SourcesKeepTheirStateWhenTheBackendChanges) {
  AudioSource source;
  source.SetClip(Tone(2.0f));
  source.SetPitch(0.5f);
  source.Play();
  Render(0.4f);
  AudioSystem::Shutdown();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.2f, 0.02f);
  EXPECT_FLOAT_EQ(source.Pitch(), 0.5f);
}

}  // namespace
}  // namespace tr
