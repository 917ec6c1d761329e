/*
 * Checks the generated sounds by their samples: length, loudness, quiet ends and the braking
 * clip's table of times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/sound_synth.h"

namespace tr {
namespace {

int Peak(const AudioClip& clip) {
  int peak = 0;
  // Measured as int, where the absolute value of -32768 fits.
  for (const std::int16_t s : clip.Pcm().samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(SoundSynthTest, MakesAudibleShortClipsThatAreTheSameEveryTime) {
  for (const auto& make : {&SoundSynth::MergePop, &SoundSynth::UiClick}) {
    const auto clip = make();
    EXPECT_GT(clip->Length(), 0.01f);
    EXPECT_LT(clip->Length(), 0.3f);
    EXPECT_GT(Peak(*clip), 3000) << clip->Name();
    EXPECT_LT(std::abs(static_cast<int>(clip->Pcm().samples.back())), 200) << clip->Name() << " ends in a click";
    // A second call must give identical samples, so nothing random or clock-based may enter the
    // synthesis.
    EXPECT_EQ(make()->Pcm().samples, clip->Pcm().samples);
  }
}

TEST(SoundSynthTest, TheBrakingClipHasOneTimedSegmentPerRing) {
  const BrakingSound sound = SoundSynth::Braking(12, 0.2f);
  // Twelve rings need thirteen times, one start for each and the end of the last: segment k runs
  // from timings[k] to timings[k + 1].
  ASSERT_EQ(sound.timings.size(), 13u);
  EXPECT_FLOAT_EQ(sound.timings.front(), 0.0f);
  EXPECT_NEAR(sound.timings.back(), sound.clip->Length(), 1e-4f);
  for (std::size_t k = 0; k + 1 < sound.timings.size(); ++k) {
    EXPECT_NEAR(sound.timings[k + 1] - sound.timings[k], 0.2f, 1e-3f);
    // every segment is heard, and starts quietly enough not to click at the cut
    const auto from = static_cast<std::size_t>(sound.timings[k] * SoundSynth::kSampleRate);
    EXPECT_LT(std::abs(static_cast<int>(sound.clip->Pcm().samples[from])), 200);
  }
  EXPECT_GT(Peak(*sound.clip), 3000);
}

}  // namespace
}  // namespace tr
