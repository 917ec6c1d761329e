#include "level_content/obstacle.h"

#include "platform/core/field_visitor.h"

namespace tr {

void Obstacle::Describe(FieldVisitor& v) { Field(v, "playerIteraction", playerIteraction); }

bool Obstacle::IsReady(int prioritiy) {
  if (prioritiy < 6) return true;
  // A routine per contact: one cut short by a deactivation must not leave the spike armed.
  StartRoutine(Disable());
  return playerIteraction;
}

Routine Obstacle::Disable() {
  co_await WaitForFixedUpdate{};
  playerIteraction = false;
}

}  // namespace tr
