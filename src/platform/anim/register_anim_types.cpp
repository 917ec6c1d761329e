/*
 * Registers the animation assets and components with the shared TypeRegistry and gives each
 * component the methods that can be called by name. Authored data refers to these method strings,
 * so they have to stay the same when a C++ method is renamed.
 */
#include "platform/anim/register_anim_types.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_override_controller.h"
#include "platform/core/type_registry.h"

namespace tr {

void RegisterAnimTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterAsset<AnimationClip>();
  registry.RegisterAsset<AnimatorController>();
  registry.RegisterAsset<AnimatorOverrideController>();
  // Authored event lists call these with one string argument.
  registry.RegisterComponent<Animator>()
      .Method("SetTrigger", &Animator::SetTriggerNamed)
      .Method("ResetTrigger", &Animator::ResetTriggerNamed)
      .Method("Play", &Animator::PlayNamed);
  registry.RegisterComponent<Animation>().Method("Play", &Animation::PlayNamed).Method("Stop", &Animation::Stop);
}

}  // namespace tr
