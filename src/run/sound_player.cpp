/*
 * Plays clips through one audio source on the same object, which Awake finds or adds, replacing a
 * described one. Merge sounds set the pitch before playing, and the two stop routines wait in the
 * background and check that the source still exists.
 */
#include "run/sound_player.h"

#include <algorithm>

#include "platform/core/field_visitor.h"

namespace tr {

void SoundPlayer::Describe(FieldVisitor& v) {
  Field(v, "merge", merge);
  Field(v, "audioSource", audioSource);
}

void SoundPlayer::Awake() {
  audioSource = GetComponent<AudioSourceComponent>();
  if (!audioSource) audioSource = gameObject().AddComponent<AudioSourceComponent>();
}

// The pitch rises evenly from 0.6 to 2.0 and stops at level 12: level 6 gives 1.3.
float SoundPlayer::MergePitch(int level) {
  float t = std::clamp(static_cast<float>(level) / 12.0f, 0.0f, 1.0f);
  return 0.6f + (2.0f - 0.6f) * t;
}

void SoundPlayer::PlaySound(const AudioClipAsset& clip) {
  if (audioSource) audioSource->PlayOneShot(clip);
}

void SoundPlayer::PlayMerge(int level) {
  if (!audioSource) return;
  audioSource->SetPitch(MergePitch(level));
  if (merge) PlaySound(*merge);
}

void SoundPlayer::StopSound(float delay) { StartRoutine(StopAfter(delay)); }

void SoundPlayer::StopOn(float time) { StartRoutine(StopAtPosition(time)); }

Routine SoundPlayer::StopAfter(float delay) {
  co_await WaitForSeconds{delay};
  if (audioSource) audioSource->Stop();
}

Routine SoundPlayer::StopAtPosition(float time) {
  co_await WaitWhile{[this, time] { return audioSource && audioSource->time() < time; }};
  if (audioSource) audioSource->Stop();
}

}  // namespace tr
