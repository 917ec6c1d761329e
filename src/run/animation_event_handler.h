#pragma once
#include "platform/core/component.h"
#include "platform/core/event_list.h"

namespace tr {

// Passes an animation's "HandleEvent" on to the scene-wired calls: an animation event reaches
// only the animated object, while what it starts (the finish launch) lives elsewhere.
class AnimationEventHandler : public Component {
  TR_COMPONENT(AnimationEventHandler)

 public:
  EventList onEvent;

  void Describe(FieldVisitor& v) override;
  void HandleEvent();
};

}  // namespace tr
