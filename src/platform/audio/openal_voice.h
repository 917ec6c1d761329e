#pragma once
#include <vector>

#include "platform/audio/audio_voice.h"
#include "platform/audio/openal_device.h"

namespace tr {

// A voice on an OpenAL device: one AL source for the main clip, one more per playing
// one-shot (freed once it ends).
class OpenAlVoice : public AudioVoice {
 public:
  explicit OpenAlVoice(OpenAlDevice& device);
  ~OpenAlVoice() override;

  void SetClip(std::shared_ptr<const AudioClip> clip) override;
  void PlayFrom(float time) override;
  void PlayOneShot(std::shared_ptr<const AudioClip> clip) override;
  void Stop() override;
  void SetPitch(float pitch) override;
  void SetVolume(float volume) override;
  void SetLoop(bool loop) override;
  float Time() const override;
  void SetTime(float time) override;
  bool IsPlaying() const override;
  int OneShotsPlaying() const override;
  void SetPaused(bool paused) override;
  void Update(float dt) override;

 private:
  struct OneShot {
    unsigned source;
    std::shared_ptr<const AudioClip> clip;
  };
  void Start(unsigned source);
  void ApplySettings(unsigned source) const;
  bool SourcePlaying(unsigned source) const;

  OpenAlDevice& device_;
  unsigned source_ = 0;
  std::shared_ptr<const AudioClip> clip_;
  std::vector<OneShot> oneShots_;
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
  float pendingTime_ = 0.0f;  // the position of a stopped source, used at the next play
  bool paused_ = false;
};

}  // namespace tr
