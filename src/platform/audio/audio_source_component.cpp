/*
 * Copies the authored fields into the owned AudioSource on Awake, before any sound starts, so
 * playOnAwake already uses them.
 */
#include "platform/audio/audio_source_component.h"

#include "platform/core/field_visitor.h"

namespace tr {

void AudioSourceComponent::Describe(FieldVisitor& v) {
  Field(v, "clip", clip);
  Field(v, "pitch", pitch);
  Field(v, "volume", volume);
  Field(v, "loop", loop);
  Field(v, "playOnAwake", playOnAwake);
}

void AudioSourceComponent::Awake() {
  if (clip) source_.SetClip(clip->clip);
  source_.SetPitch(pitch);
  source_.SetVolume(volume);
  source_.SetLoop(loop);
  if (playOnAwake) Play();
}

void AudioSourceComponent::Play() {
  // Handed over on each Play, so a clip assigned after Awake is the one that plays.
  if (clip) source_.SetClip(clip->clip);
  source_.Play();
}

void AudioSourceComponent::SetPitch(float value) {
  pitch = value;
  source_.SetPitch(value);
}

}  // namespace tr
