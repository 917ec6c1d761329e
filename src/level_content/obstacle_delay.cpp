/*
 * Waits for the starting clip's average duration, or zero seconds without a clip, then assigns the
 * second one.
 */
#include "level_content/obstacle_delay.h"

#include "platform/core/field_visitor.h"

namespace tr {

void ObstacleDelay::Describe(FieldVisitor& v) {
  Field(v, "animation", animation);
  Field(v, "clip", clip);
}

void ObstacleDelay::Start() {
  if (animation) StartRoutine(SwapClip());
}

Routine ObstacleDelay::SwapClip() {
  const float first = animation->clip ? animation->clip->averageDuration() : 0.0f;
  co_await WaitForSeconds{first};
  // The animation may be gone after the wait.
  if (animation) animation->clip = clip;
}

}  // namespace tr
