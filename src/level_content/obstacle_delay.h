#pragma once
#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"

namespace tr {

// Swaps an obstacle's animation to another clip once its first clip has run through: an
// entrance, then the obstacle's own loop.
class ObstacleDelay : public Component {
  TR_COMPONENT(ObstacleDelay)

 public:
  Ref<Animation> animation;
  AssetRef<AnimationClip> clip;

  void Describe(FieldVisitor& v) override;
  void Start() override;

 private:
  Routine SwapClip();
};

}  // namespace tr
