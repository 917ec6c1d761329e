/*
 * Turns its object about Y at a speed independent of frame rate, and tallies Count calls for
 * Finish to log.
 */
#include "app/smoke/spin_counter.h"

#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace tr {

void SpinCounter::Describe(FieldVisitor& v) { Field(v, "degreesPerSecond", degreesPerSecond); }

void SpinCounter::Update() { transform().Rotate({0.0f, degreesPerSecond * Time::deltaTime(), 0.0f}); }

// The tally rises by one per call; number is only logged.
void SpinCounter::Count(int number) {
  ++seen;
  Log::Info("[SpinCounter] spawned #" + std::to_string(number));
}

void SpinCounter::Finish() { Log::Info("[SpinCounter] all " + std::to_string(seen) + " spawned"); }

}  // namespace tr
