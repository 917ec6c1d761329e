#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace tr {

// The braking clip of the finish: one segment per ring, segment k playing from timings[k]
// to timings[k + 1].
struct BrakingSound {
  std::shared_ptr<AudioClip> clip;
  std::vector<float> timings;
};

// The game's own sounds, made from samples at start-up: nothing is downloaded.
// The same call always makes the same samples.
class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;

  // A short rising bubble pop; the merge sound's pitch is set by the source.
  static std::shared_ptr<AudioClip> MergePop();
  // A dry tick for buttons.
  static std::shared_ptr<AudioClip> UiClick();
  // A glassy knock per ring, each a little lower than the last.
  static BrakingSound Braking(int rings, float segmentSeconds = 0.25f);
};

}  // namespace tr
