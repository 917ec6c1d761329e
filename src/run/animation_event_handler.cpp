/*
 * Runs the calls listed in onEvent each time HandleEvent is called.
 */
#include "run/animation_event_handler.h"

#include "platform/core/field_visitor.h"

namespace tr {

void AnimationEventHandler::Describe(FieldVisitor& v) { Field(v, "onEvent", onEvent); }

void AnimationEventHandler::HandleEvent() { onEvent.Invoke(); }

}  // namespace tr
