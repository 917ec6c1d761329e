/*
 * Moves the flyer by hand while enabled: gravity changes its vertical speed, x and z close in on
 * the target, and its rotation eases towards the parent's. On reaching the target height it snaps
 * there, starts the delayed win report and disables itself. Separately, rings call PlayBrake as
 * they break, which plays one slice of the sound and leaves a routine to stop it.
 */
#include "level_flow/finish_move.h"

#include <algorithm>
#include <cmath>

#include "level_flow/level_manager.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace tr {
namespace {

// Lands exactly on the target when it is within maxDelta, so the flyer cannot swing back and forth
// around it.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
  // keeps rounding from giving acos an input outside its range.
  float cosine = std::min(std::abs(glm::dot(from, to)), 1.0f);
  float degrees = glm::degrees(2.0f * std::acos(cosine));
  if (degrees <= maxDegrees || degrees <= 0.0f) return to;
  // The fraction that turns by maxDegrees: 90 degrees apart with 0.4 allowed gives 0.4 / 90, about
  // 0.0044.
  return glm::slerp(from, to, maxDegrees / degrees);
}

}  // namespace

void FinishMove::Describe(FieldVisitor& v) {
  Field(v, "delay", delay);
  Field(v, "maxSpeedY", maxSpeedY);
  Field(v, "speed", speed);
  Field(v, "winParticles", winParticles);
  Field(v, "finishSound", finishSound);
  Field(v, "timings", timings);
  Field(v, "target", target);
  Field(v, "score", score);
  Field(v, "jelly", jelly);
}

void FinishMove::Finish() { SetEnabled(true); }

void FinishMove::Update() {
  const float dt = Time::deltaTime();
  // maxSpeedY is negative and limits the fall: by default the flyer starts upwards at 5 and falls
  // no faster than 9.
  speed.y = std::clamp(speed.y + Physics::gravity().y * dt, maxSpeedY, 1000.0f);
  Transform& t = transform();
  glm::vec3 p = t.position();
  p.x = MoveTowards(p.x, target.x, speed.x * dt);
  p.z = MoveTowards(p.z, target.z, speed.z * dt);
  p.y += speed.y * dt;
  t.SetPosition(p);
  if (p.y <= target.y) {
    Log::Info("Win check point");
    p.y = target.y;
    t.SetPosition(p);
    StartRoutine(ReportWin());
    if (winParticles) winParticles->Play();
    // Stops further updates, so the landing and its win report happen once per release.
    SetEnabled(false);
  }
  const Transform* parent = t.parent();
  t.SetRotation(RotateTowards(t.rotation(), parent ? parent->rotation() : glm::quat(1, 0, 0, 0), TURN_SPEED * dt));
  // Runs on each frame spent less than 10 units above the target, landing included, so the
  // callback must tolerate repeated calls.
  if (p.y - target.y < STOP_SPIN_HEIGHT && stopSpin) stopSpin();
}

// ring counts from 0 and needs two timings, its start and its end. With timings 0, 0.4, 0.9, ring
// 1 plays from 0.4 to 0.9 and ring 2 plays nothing.
void FinishMove::PlayBrake(int ring) {
  if (!finishSound || ring < 0 || static_cast<std::size_t>(ring) + 1 >= timings.size()) return;
  const std::size_t k = static_cast<std::size_t>(ring);
  // Straight on the source: the component's Play sets the clip again, which rewinds it.
  AudioSource& source = finishSound->source();
  if (finishSound->clip && source.Clip() != finishSound->clip->clip) source.SetClip(finishSound->clip->clip);
  source.SetTime(timings[k]);
  source.Play();
  // The previous ring's watcher must go first: its end time is at or before the new start when
  // timings ascend, so it would cut the new segment off.
  if (soundStop) StopRoutine(soundStop);
  soundStop = StartRoutine(StopSoundAt(timings[k + 1]));
}

Routine FinishMove::StopSoundAt(float end) {
  co_await WaitWhile{[this, end] { return finishSound && finishSound->time() < end; }};
  if (finishSound) finishSound->Stop();
}

Routine FinishMove::ReportWin() {
  co_await WaitForSeconds{delay};
  if (LevelManager::instance) {
    // The score is read after the delay, not at landing.
    LevelManager::instance->Win(score);
  } else {
    Log::Error("[LevelMnnager] No level manager to report the win to");
  }
}

}  // namespace tr
