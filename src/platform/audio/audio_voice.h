#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"

namespace tr {

// What a backend plays for one audio source: a main clip with a play position, and any
// number of one-shots over it. All times are seconds of the clip.
class AudioVoice {
 public:
  virtual ~AudioVoice() = default;

  virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
  virtual void PlayFrom(float time) = 0;
  virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip) = 0;
  // Stops the main clip (back to position 0) and every one-shot.
  virtual void Stop() = 0;
  virtual void SetPitch(float pitch) = 0;
  virtual void SetVolume(float volume) = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual float Time() const = 0;
  virtual void SetTime(float time) = 0;
  // True while the main clip plays, also while the listener is paused.
  virtual bool IsPlaying() const = 0;
  virtual int OneShotsPlaying() const = 0;
  virtual void SetPaused(bool paused) = 0;
  // Once per frame with real time: the headless voice advances, OpenAL frees finished one-shots.
  virtual void Update(float dt) = 0;
};

}  // namespace tr
