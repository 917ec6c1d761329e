/*
 * Wobbles the object's scale through a shake tween, looping from Start when _always is set or once
 * per Shake call.
 */
#include "run/jelly_scaler.h"

#include "platform/core/field_visitor.h"
#include "platform/core/transform.h"
#include "platform/tween/transform_tweens.h"

namespace tr {

void JellyScaler::Describe(FieldVisitor& v) {
  Field(v, "_always", _always);
  Field(v, "_amplitude", _amplitude);
  Field(v, "_duration", _duration);
  Field(v, "_vibro", _vibro);
}

void JellyScaler::Start() {
  if (_always) StartShake(true);
}

void JellyScaler::Shake() {
  KillTweens(transform(), false);
  // A killed tween can leave the scale mid-wobble, so the next one starts from 1.
  transform().SetLocalScale(glm::vec3(1.0f));
  StartShake(false);
}

// Without _always this only stops the wobble.
void JellyScaler::Restart() {
  KillTweens(transform(), false);
  Start();
}

void JellyScaler::StartShake(bool forever) {
  ShakeTween::Settings settings;
  settings.duration = _duration;
  settings.strength = glm::vec3(_amplitude);
  settings.vibrato = _vibro;
  settings.randomness = 90.0f;
  settings.fadeOut = true;
  auto tween = ShakeScale(transform(), settings);
  if (forever) tween->SetLoops(-1);
}

}  // namespace tr
