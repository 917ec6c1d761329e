/*
 * Simulates particles on the CPU, one step per Update. Each step first ages, moves and removes the
 * live particles, then, while playing, emits for the stretch of cycle time it covered. Play resets
 * the cycle clock and the fractional carry but keeps the live particles. Play, the timed emission
 * and direct calls all go through Emit, which enforces maxParticles.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/field_visitor.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace tr {
namespace {
constexpr float kGravity = -9.81f;
}

void ParticleBurst::Describe(FieldVisitor& v) {
  Field(v, "time", time);
  Field(v, "count", count);
}

void ParticleSystem::Describe(FieldVisitor& v) {
  Field(v, "duration", duration);
  Field(v, "looping", looping);
  Field(v, "playOnAwake", playOnAwake);
  Field(v, "startLifetime", startLifetime);
  Field(v, "startSpeed", startSpeed);
  Field(v, "startSize", startSize);
  Field(v, "startColor", startColor);
  Field(v, "gravityModifier", gravityModifier);
  Field(v, "rateOverTime", rateOverTime);
  Field(v, "rateOverTimeMultiplier", rateOverTimeMultiplier);
  Field(v, "bursts", bursts);
  Field(v, "shapeAngle", shapeAngle);
  Field(v, "maxParticles", maxParticles);
  Field(v, "fadeOut", fadeOut);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// Does nothing while already playing, so repeated calls do not restart the cycle or repeat its
// bursts.
void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0f;
  // Bursts at time 0 go off at once, so a burst played and read in the same frame is there.
  for (const ParticleBurst& burst : bursts)
    if (burst.time <= 0.0f) Emit(burst.count);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

// Works whether or not the system is playing. At the limit the rest of the count is dropped, not
// postponed.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitFromShape();
}

void ParticleSystem::EmitFromShape() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  float maxAngle = glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f));
  // Uniform over the spherical cap of the cone.
  float cosTheta = 1.0f - unit(random_) * (1.0f - std::cos(maxAngle));
  // Rounding could push the difference just below 0, where sqrt would give NaN.
  float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  float phi = unit(random_) * 2.0f * std::numbers::pi_v<float>;
  glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  Particle p;
  p.position = transform().position();
  // The cone opens along local +z; only the rotation is applied, so the object's scale does not
  // change the speed.
  p.velocity = transform().rotation() * local * startSpeed;
  p.color = startColor;
  p.size = startSize;
  // Keeps the lifetime above zero, since the fade divides age by it.
  p.lifetime = std::max(startLifetime, 0.001f);
  particles_.push_back(p);
}

void ParticleSystem::RunEmission(float from, float to) {
  // Open at from and closed at to, so adjoining steps fire a burst once and those at time 0 are
  // left to the callers.
  for (const ParticleBurst& burst : bursts)
    if (burst.time > from && burst.time <= to) Emit(burst.count);
  // Carries the fraction between steps: at 10 per second and steps of 0.016 s it grows by 0.16,
  // and the seventh step reaches 1.12, emits one and keeps 0.12.
  rateCarry_ += rateOverTime * rateOverTimeMultiplier * (to - from);
  int whole = static_cast<int>(rateCarry_);
  rateCarry_ -= static_cast<float>(whole);
  Emit(whole);
}

void ParticleSystem::Simulate(float delta) {
  if (delta <= 0.0f) return;
  glm::vec3 gravity(0.0f, kGravity * gravityModifier, 0.0f);
  for (Particle& p : particles_) {
    p.age += delta;
    p.velocity += gravity * delta;
    p.position += p.velocity * delta;
  }
  // Removal comes before emission, so expired particles free their places under maxParticles, and
  // new ones start at age 0.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  float from = cycleTime_;
  cycleTime_ += delta;
  if (cycleTime_ < duration) {
    RunEmission(from, cycleTime_);
  } else if (looping && duration > 0.0f) {
    // Finishes the old cycle before starting the next: with duration 1, a step of 0.3 from 0.9
    // covers 0.9 to 1, then the bursts at 0, then 0 to 0.2.
    RunEmission(from, duration);
    cycleTime_ = std::fmod(cycleTime_, duration);
    for (const ParticleBurst& burst : bursts)
      if (burst.time <= 0.0f) Emit(burst.count);
    RunEmission(0.0f, cycleTime_);
  } else {
    RunEmission(from, duration);
    playing_ = false;
  }
}

}  // namespace tr
