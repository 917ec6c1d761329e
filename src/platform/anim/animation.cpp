/*
 * Plays one clip at a time on its object. Play picks a clip and Start rewinds it; each Advance
 * then moves the clock, collects the events passed, writes the sampled pose through the mixer and
 * last calls the events. OnEnable and OnDisable join and leave the animator system, where there is
 * one. While playing_ is null, Advance does nothing.
 */
#include "platform/anim/animation.h"

#include <cmath>

#include "platform/anim/animation_event_caller.h"
#include "platform/anim/animator_system.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"

namespace tr {

void Animation::Describe(FieldVisitor& v) {
  Field(v, "clip", clip);
  Field(v, "clips", clips);
  Field(v, "playAutomatically", playAutomatically);
  Field(v, "updateMode", updateMode);
}

void Animation::OnEnable() {
  if (AnimatorSystem* system = AnimatorSystem::Of(gameObject())) system->Add(this);
  if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
  if (AnimatorSystem* system = AnimatorSystem::Of(gameObject())) system->Remove(this);
  Stop();
}

void Animation::OnDestroy() {
  if (AnimatorSystem* system = AnimatorSystem::Of(gameObject())) system->Remove(this);
}

// The default clip is looked at first, so it wins over an entry of clips with the same name.
AnimationClip* Animation::GetClip(std::string_view name) const {
  if (clip && clip->name() == name) return clip.Get();
  for (const auto& c : clips)
    if (c && c->name() == name) return c.Get();
  return nullptr;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> added) { clips.emplace_back(std::move(added)); }

bool Animation::Start(std::shared_ptr<AnimationClip> next) {
  // Advance uses mixer_ unchecked, which holds because playing_ is given a clip only here, once
  // the mixer exists.
  if (!mixer_) mixer_ = std::make_unique<ClipMixer>(gameObject());
  playing_ = std::move(next);
  time_ = 0.0f;
  fresh_ = true;
  return true;
}

bool Animation::Play() {
  if (!clip) {
    Log::Error("Animation on \"" + name() + "\" has no default clip to play");
    return false;
  }
  return Start(clip.Shared());
}

bool Animation::Play(std::string_view clipName) {
  if (clip && clip->name() == clipName) return Start(clip.Shared());
  for (const auto& c : clips)
    if (c && c->name() == clipName) return Start(c.Shared());
  Log::Error("Animation on \"" + name() + "\" has no clip \"" + std::string(clipName) + "\"");
  return false;
}

// time_ and the pose last written stay as they are.
void Animation::Stop() { playing_ = nullptr; }

void Animation::Advance(float delta) {
  if (!playing_) return;
  std::shared_ptr<AnimationClip> current = playing_;
  float length = current->length();
  // The interval tested is open at its start, so -1 lets an event at time 0 fire on the first
  // step.
  float from = fresh_ ? -1.0f : time_;
  fresh_ = false;
  time_ += delta;
  float sampleAt = time_;
  bool finished = !current->loop() && time_ >= length;
  if (current->loop() && length > 0.0f) sampleAt = std::fmod(time_, length);
  if (finished) sampleAt = length;

  events_.clear();
  for (const auto& e : current->events()) {
    if (current->loop() && length > 0.0f) {
      // Each pass of the loop since `from`.
      for (float cycle = std::floor(std::max(from, 0.0f) / length); cycle * length <= time_; cycle += 1.0f) {
        // With length 1, from 0.9 and time_ 2.1, an event at 0.05 is tried at 0.05, 1.05 and 2.05,
        // and fires for the last two.
        float t = cycle * length + e.time;
        if (t > from && t <= time_) events_.push_back(e);
      }
    } else if (e.time > from && e.time <= time_) {
      events_.push_back(e);
    }
  }

  mixer_->BeginFrame();
  mixer_->BeginLayer();
  mixer_->Add(current, sampleAt, 1.0f);
  mixer_->EndLayer(1.0f);
  mixer_->Apply();
  // Cleared before the events run, so a clip started by one of them is not stopped here.
  if (finished && playing_ == current) playing_ = nullptr;

  std::vector<AnimationClip::Event> events = std::move(events_);
  events_.clear();
  for (const auto& e : events) {
    if (!IsAlive()) break;
    CallAnimationEvent(gameObject(), e);
  }
}

}  // namespace tr
