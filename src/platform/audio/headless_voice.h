#pragma once
#include <vector>

#include "platform/audio/audio_voice.h"

namespace tr {

// A voice without a device: it keeps the clip, pitch and play position and advances them
// with the time given to Update, so headless runs behave like the device would.
class HeadlessVoice : public AudioVoice {
 public:
  void SetClip(std::shared_ptr<const AudioClip> clip) override;
  void PlayFrom(float time) override;
  void PlayOneShot(std::shared_ptr<const AudioClip> clip) override;
  void Stop() override;
  void SetPitch(float pitch) override { pitch_ = pitch; }
  void SetVolume(float) override {}
  void SetLoop(bool loop) override { loop_ = loop; }
  float Time() const override { return time_; }
  void SetTime(float time) override;
  bool IsPlaying() const override { return playing_; }
  int OneShotsPlaying() const override { return static_cast<int>(oneShots_.size()); }
  void SetPaused(bool paused) override { paused_ = paused; }
  void Update(float dt) override;

 private:
  float ClampTime(float time) const;

  std::shared_ptr<const AudioClip> clip_;
  float pitch_ = 1.0f;
  bool loop_ = false;
  float time_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
  std::vector<float> oneShots_;  // seconds left of each
};

}  // namespace tr
