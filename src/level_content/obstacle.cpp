/*
 * Answers whether a touch counts: below priority 6 it does, while higher ones count until a
 * coroutine clears the flag after the next fixed update.
 */
#include "level_content/obstacle.h"

#include "platform/core/field_visitor.h"

namespace tr {

void Obstacle::Describe(FieldVisitor& v) { Field(v, "playerIteraction", playerIteraction); }

bool Obstacle::IsReady(int prioritiy) {
  if (prioritiy < 6) return true;
  // Starts the routine once, however many touches arrive.
  if (!disabling_) {
    disabling_ = true;
    StartRoutine(Disable());
  }
  return playerIteraction;
}

Routine Obstacle::Disable() {
  co_await WaitForFixedUpdate{};
  playerIteraction = false;
}

}  // namespace tr
