/*
 * Imitates playback by arithmetic: Update moves the play position, and the seconds left of each
 * one-shot, by real time multiplied by pitch. A pause freezes both, and a negative pitch counts as
 * 0.
 */
#include "platform/audio/headless_voice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tr {

void HeadlessVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  playing_ = false;
  time_ = 0.0f;
}

void HeadlessVoice::PlayFrom(float time) {
  if (!clip_) return;
  time_ = ClampTime(time);
  playing_ = true;
}

void HeadlessVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip) {
  if (clip && clip->Length() > 0.0f) oneShots_.push_back(clip->Length());
}

void HeadlessVoice::Stop() {
  playing_ = false;
  time_ = 0.0f;
  oneShots_.clear();
}

void HeadlessVoice::SetTime(float time) { time_ = ClampTime(time); }

void HeadlessVoice::Update(float dt) {
  if (paused_ || dt <= 0.0f) return;
  // As on the device, the pitch speeds the clip up.
  const float advance = dt * std::max(0.0f, pitch_);
  // The current pitch also applies to one-shots already running: at pitch 2, a one-second sound is
  // gone after half a second.
  for (float& left : oneShots_) left -= advance;
  std::erase_if(oneShots_, [](float left) { return left <= 0.0f; });
  if (!playing_) return;
  time_ += advance;
  // `clip_` can't be null here: PlayFrom needs a clip to set `playing_`, and SetClip clears it.
  const float length = clip_->Length();
  if (time_ < length) return;
  if (loop_ && length > 0.0f) {
    // The remainder also covers a step longer than the clip: 5.5 s into a 2 s loop lands at 1.5 s.
    time_ = std::fmod(time_, length);
  } else {
    playing_ = false;
    time_ = 0.0f;
  }
}

float HeadlessVoice::ClampTime(float time) const {
  if (!clip_) return 0.0f;
  return std::clamp(time, 0.0f, clip_->Length());
}

}  // namespace tr
