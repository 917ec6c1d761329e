#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_voice.h"

namespace tr {

// One play request, as tests and the automation driver read it back.
struct PlayedSound {
  std::string clip;
  float pitch;
  bool oneShot;
  float from;  // play position it started at (0 for one-shots)
};

// A sound emitter: a main clip with a play position, plus one-shots over it. It plays on
// whichever backend the AudioSystem runs, and keeps its settings when the backend changes.
class AudioSource {
 public:
  AudioSource();
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

  // Plays the main clip from its play position. On a source that is already playing it
  // starts over, unless the position was set since it started.
  void Play();
  // Plays `clip` once over whatever plays, at the source's pitch.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip);
  // Stops the main clip (position back to 0) and all one-shots.
  void Stop();

  void SetPitch(float pitch);
  float Pitch() const { return pitch_; }
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }
  // The main clip's play position in seconds.
  float Time() const;
  void SetTime(float seconds);
  bool IsPlaying() const;
  int OneShotsPlaying() const;

  const std::vector<PlayedSound>& Played() const { return played_; }

 private:
  friend class AudioSystem;
  void Bind(std::unique_ptr<AudioVoice> voice);
  void Update(float dt) { voice_->Update(dt); }
  void Record(const std::shared_ptr<const AudioClip>& clip, bool oneShot, float from);

  std::unique_ptr<AudioVoice> voice_;
  std::shared_ptr<const AudioClip> clip_;
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool timeSet_ = false;
  std::vector<PlayedSound> played_;
};

}  // namespace tr
