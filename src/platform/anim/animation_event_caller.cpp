/*
 * Offers an event to the live components of an object that fit its component filter, and calls the
 * method where the type registry has one by that name. Several components may take the same event.
 */
#include "platform/anim/animation_event_caller.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace tr {

void CallAnimationEvent(GameObject& target, const AnimationClip::Event& event) {
  bool received = false;
  // The size and the component are read afresh each round, as a called method may change the list.
  for (std::size_t i = 0; i < target.components().size(); ++i) {
    Component* c = target.components()[i].get();
    if (!c->IsAlive() || (!event.component.empty() && event.component != c->TypeName())) continue;
    const ComponentType* type = TypeRegistry::Instance().FindComponent(c->TypeName());
    const MethodInvoker* invoker = type ? type->FindMethod(event.function) : nullptr;
    if (!invoker) continue;
    // Set before the call, so a method that throws still counts as a receiver.
    received = true;
    try {
      (*invoker)(*c, event.arg);
    } catch (const std::exception& e) {
      Log::Error("Exception in animation event " + std::string(c->TypeName()) + "." + event.function + " on \"" +
                 target.name() + "\": " + e.what());
    }
  }
  if (!received) Log::Error("Animation event " + event.function + " on \"" + target.name() + "\" has no receiver");
}

}  // namespace tr
