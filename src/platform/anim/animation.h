#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/clip_mixer.h"
#include "platform/core/component.h"

namespace tr {

// Clip-based animation: named clips and a default clip, played one at a time from the start.
// A clip that does not loop holds its last frame and stops. Plays the default clip when
// enabled if `playAutomatically` is set.
class Animation : public Component {
  TR_COMPONENT(Animation)
 public:
  AssetRef<AnimationClip> clip;  // the default clip
  std::vector<AssetRef<AnimationClip>> clips;
  bool playAutomatically = true;
  std::string updateMode = "normal";  // "unscaled" runs on real time

  void Describe(FieldVisitor& v) override;

  bool Play();
  bool Play(std::string_view name);
  void Stop();
  // For authored event lists: the named clip, or the default one when the name is empty.
  void PlayNamed(std::string name) { name.empty() ? (void)Play() : (void)Play(name); }
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const { return playing_ && playing_->name() == name; }
  // The default clip, or one of `clips` by name.
  AnimationClip* GetClip(std::string_view name) const;
  void AddClip(std::shared_ptr<AnimationClip> added);
  float time() const { return time_; }

  void Advance(float delta);
  bool unscaled() const { return updateMode == "unscaled"; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Start(std::shared_ptr<AnimationClip> next);

  std::shared_ptr<AnimationClip> playing_;
  float time_ = 0.0f;
  bool fresh_ = false;
  std::unique_ptr<ClipMixer> mixer_;
  std::vector<AnimationClip::Event> events_;
};

}  // namespace tr
