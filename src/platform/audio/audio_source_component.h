#pragma once
#include "platform/audio/audio_clip_asset.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace tr {

// A sound emitter on a game object: the engine's audio source with its authored clip,
// pitch, volume and loop, playing on awake when asked.
class AudioSourceComponent : public Component {
  TR_COMPONENT(AudioSourceComponent)
 public:
  AssetRef<AudioClipAsset> clip;
  float pitch = 1.0f;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override { source_.Stop(); }

  AudioSource& source() { return source_; }
  void Play();
  void PlayOneShot(const AudioClipAsset& oneShot) { source_.PlayOneShot(oneShot.clip); }
  void Stop() { source_.Stop(); }
  void SetPitch(float value);
  float time() const { return source_.Time(); }
  void SetTime(float seconds) { source_.SetTime(seconds); }
  bool isPlaying() const { return source_.IsPlaying(); }

 private:
  AudioSource source_;
};

}  // namespace tr
