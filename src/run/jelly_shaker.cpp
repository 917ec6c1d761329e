/*
 * Moves the object in straight lines between random points in a sphere around its start position.
 * Progress grows by freq per second, so a freq of 2 gives half-second legs.
 */
#include "run/jelly_shaker.h"

#include <algorithm>

#include "platform/core/field_visitor.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/random.h"

namespace tr {

void JellyShaker::Describe(FieldVisitor& v) {
  Field(v, "amplitude", amplitude);
  Field(v, "freq", freq);
}

void JellyShaker::Start() { startPoint = transform().localPosition(); }

void JellyShaker::Update() {
  progress += Time::deltaTime() * freq;
  if (progress >= 1.0f) {
    progress = 0.0f;
    NewTarget();
  }
  transform().SetLocalPosition(previousPoint + (target - previousPoint) * std::clamp(progress, 0.0f, 1.0f));
}

void JellyShaker::NewTarget() {
  // Starting from the current position avoids a jump.
  previousPoint = transform().localPosition();
  target = startPoint + Random::InsideUnitSphere() * amplitude.x;
}

}  // namespace tr
