#pragma once
#include "platform/anim/animation_clip.h"

namespace tr {

class GameObject;

// Calls an animation event's method on the components of `target` that registered it.
// An event that no component takes is logged, like a call to a missing method.
void CallAnimationEvent(GameObject& target, const AnimationClip::Event& event);

}  // namespace tr
