/*
 * Keeps a source's clip and settings and passes each change on to its voice, so Bind can swap the
 * voice and restore everything from here. Play requests are logged both on the source and in
 * AudioSystem. The constructor makes the voice before it registers, because AudioSystem calls
 * straight into the voices of registered sources.
 */
#include "platform/audio/audio_source.h"

#include <utility>

#include "platform/audio/audio_system.h"

namespace tr {

AudioSource::AudioSource() {
  voice_ = AudioSystem::CreateVoice();
  AudioSystem::Register(*this);
}

AudioSource::~AudioSource() { AudioSystem::Unregister(*this); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  voice_->SetClip(clip_);
  timeSet_ = false;
}

void AudioSource::Play() {
  if (!clip_) return;
  // While playing at 2.5 s, Play restarts at 0, but SetTime(1) followed by Play starts at 1. A
  // source that isn't playing starts from its voice's position.
  const float from = IsPlaying() && !timeSet_ ? 0.0f : voice_->Time();
  voice_->PlayFrom(from);
  timeSet_ = false;
  Record(clip_, false, from);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  // Recorded before the move below, which leaves `clip` empty.
  Record(clip, true, 0.0f);
  voice_->PlayOneShot(std::move(clip));
}

void AudioSource::Stop() {
  voice_->Stop();
  timeSet_ = false;
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  voice_->SetPitch(pitch);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  voice_->SetVolume(volume);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  voice_->SetLoop(loop);
}

float AudioSource::Time() const { return voice_->Time(); }

void AudioSource::SetTime(float seconds) {
  voice_->SetTime(seconds);
  timeSet_ = true;
}

bool AudioSource::IsPlaying() const { return voice_->IsPlaying(); }
int AudioSource::OneShotsPlaying() const { return voice_->OneShotsPlaying(); }

void AudioSource::Bind(std::unique_ptr<AudioVoice> voice) {
  // State is read before Stop, which resets the position to 0. One-shots aren't carried over to
  // the new voice.
  const bool playing = voice_ && voice_->IsPlaying();
  const float time = voice_ ? voice_->Time() : 0.0f;
  if (voice_) voice_->Stop();
  voice_ = std::move(voice);
  voice_->SetPitch(pitch_);
  voice_->SetVolume(volume_);
  voice_->SetLoop(loop_);
  // The clip goes in before the position, because setting a clip can rewind the voice and
  // positions are clamped to the clip's length.
  voice_->SetClip(clip_);
  if (playing) {
    voice_->PlayFrom(time);
  } else {
    voice_->SetTime(time);
  }
}

void AudioSource::Record(const std::shared_ptr<const AudioClip>& clip, bool oneShot, float from) {
  PlayedSound sound{clip->Name(), pitch_, oneShot, from};
  played_.push_back(sound);
  AudioSystem::Record(sound);
}

}  // namespace tr
