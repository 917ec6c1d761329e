/*
 * Plays a main clip on one long-lived AL source and overlapping one-shots on sources of their own.
 * Pitch, volume and the pause flag are kept in the voice and applied to a new one-shot as it
 * starts, so it matches the main source. Update has to be called regularly, because finished
 * one-shots hold their sources until it or Stop frees them. The device is held by reference and
 * must outlive the voice.
 */
#include "platform/audio/openal_voice.h"

#include <AL/al.h>

#include <algorithm>
#include <utility>

namespace tr {
namespace {

// The preset value makes a source count as stopped if the query writes nothing.
ALint State(unsigned source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace

OpenAlVoice::OpenAlVoice(OpenAlDevice& device) : device_(device) {
  alGenSources(1, &source_);
  ApplySettings(source_);
}

OpenAlVoice::~OpenAlVoice() {
  Stop();
  // The buffer is detached before the source goes, so the device's shared buffer is no longer in
  // use by it.
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteSources(1, &source_);
}

void OpenAlVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
  // OpenAL refuses to change the buffer of a playing or paused source, so the stop comes first. A
  // null clip detaches the buffer.
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, clip ? static_cast<ALint>(device_.BufferFor(*clip)) : 0);
  clip_ = std::move(clip);
  pendingTime_ = 0.0f;
}

void OpenAlVoice::PlayFrom(float time) {
  if (!clip_) return;
  // An offset set on a stopped source takes effect at the play, so no sound from before it is mixed.
  alSourceStop(source_);
  alSourcef(source_, AL_SEC_OFFSET, std::clamp(time, 0.0f, clip_->Length()));
  Start(source_);
  pendingTime_ = 0.0f;
}

void OpenAlVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  ALuint source = 0;
  alGenSources(1, &source);
  ApplySettings(source);
  alSourcei(source, AL_LOOPING, AL_FALSE);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(device_.BufferFor(*clip)));
  Start(source);
  oneShots_.push_back({source, std::move(clip)});
}

void OpenAlVoice::Stop() {
  alSourceStop(source_);
  pendingTime_ = 0.0f;
  // One-shots are cut off and freed here too, not just the main clip. The pause flag stays as it
  // was.
  for (const OneShot& shot : oneShots_) {
    alSourceStop(shot.source);
    alSourcei(shot.source, AL_BUFFER, 0);
    alDeleteSources(1, &shot.source);
  }
  oneShots_.clear();
}

void OpenAlVoice::SetPitch(float pitch) {
  pitch_ = pitch;
  ApplySettings(source_);
  for (const OneShot& shot : oneShots_) ApplySettings(shot.source);
}

void OpenAlVoice::SetVolume(float volume) {
  volume_ = std::max(0.0f, volume);
  ApplySettings(source_);
  for (const OneShot& shot : oneShots_) ApplySettings(shot.source);
}

void OpenAlVoice::SetLoop(bool loop) { alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }

float OpenAlVoice::Time() const {
  // A paused source still reports its real offset. Once a clip has run out, this falls back to the
  // pending position, which PlayFrom reset to 0.
  if (!SourcePlaying(source_)) return pendingTime_;
  ALfloat offset = 0.0f;
  alGetSourcef(source_, AL_SEC_OFFSET, &offset);
  return offset;
}

void OpenAlVoice::SetTime(float time) {
  const float clamped = clip_ ? std::clamp(time, 0.0f, clip_->Length()) : 0.0f;
  if (SourcePlaying(source_)) {
    alSourcef(source_, AL_SEC_OFFSET, clamped);
  } else {
    pendingTime_ = clamped;
  }
}

bool OpenAlVoice::IsPlaying() const { return SourcePlaying(source_); }

int OpenAlVoice::OneShotsPlaying() const {
  return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                        [&](const OneShot& shot) { return SourcePlaying(shot.source); }));
}

void OpenAlVoice::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  const auto apply = [&](unsigned source) {
    const ALint state = State(source);
    // Checking the state matters: a play call on a stopped source would restart a sound that had
    // already ended.
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
  };
  apply(source_);
  for (const OneShot& shot : oneShots_) apply(shot.source);
}

void OpenAlVoice::Update(float) {
  std::erase_if(oneShots_, [](const OneShot& shot) {
    // A paused one-shot is not stopped, so it survives until it resumes and ends.
    if (State(shot.source) != AL_STOPPED) return false;
    alSourcei(shot.source, AL_BUFFER, 0);
    alDeleteSources(1, &shot.source);
    return true;
  });
}

void OpenAlVoice::Start(unsigned source) {
  alSourcePlay(source);
  // Under the listener's pause a source starts paused and resumes with the others.
  if (paused_) alSourcePause(source);
}

void OpenAlVoice::ApplySettings(unsigned source) const {
  // OpenAL needs a pitch above zero, so 0 or a negative value plays at 0.001 while the stored
  // pitch stays as given.
  alSourcef(source, AL_PITCH, std::max(0.001f, pitch_));
  alSourcef(source, AL_GAIN, volume_);
}

bool OpenAlVoice::SourcePlaying(unsigned source) const {
  const ALint state = State(source);
  return state == AL_PLAYING || state == AL_PAUSED;
}

}  // namespace tr
