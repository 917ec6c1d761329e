#pragma once
#include <memory>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/asset.h"

namespace tr {

class AnimatorController;

// What an animator plays: a controller, or an override controller that swaps some of its clips.
class RuntimeAnimatorController : public Asset {
 public:
  static constexpr const char* kTypeName = "RuntimeAnimatorController";

  // The states and transitions.
  virtual const AnimatorController* graph() const = 0;
  // The clip that plays where the graph names `original`.
  virtual std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const = 0;
  // Every distinct clip, as it plays.
  std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

}  // namespace tr
