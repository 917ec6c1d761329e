#pragma once
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
  void Describe(FieldVisitor& v);
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

// Particles in world space, emitted from the object in a cone around its forward axis (an angle
// of 180 emits in every direction). A ParticleSystemRenderer on the same object draws them.
class ParticleSystem : public Component {
  TR_COMPONENT(ParticleSystem)
 public:
  float duration = 1.0f;
  bool looping = false;
  bool playOnAwake = false;
  float startLifetime = 1.0f;
  float startSpeed = 3.0f;
  float startSize = 0.3f;
  glm::vec4 startColor{1.0f};
  float gravityModifier = 0.0f;
  float rateOverTime = 0.0f;
  float rateOverTimeMultiplier = 1.0f;
  std::vector<ParticleBurst> bursts;
  float shapeAngle = 25.0f;
  int maxParticles = 500;
  bool fadeOut = true;  // alpha falls to 0 over each particle's life

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void Play();
  // Stops emitting; live particles run out their lifetime.
  void Stop();
  void Clear();
  void Emit(int count);
  void Simulate(float delta);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void EmitFromShape();
  void RunEmission(float from, float to);
  std::vector<Particle> particles_;
  std::minstd_rand random_{12345u};
  bool playing_ = false;
  float cycleTime_ = 0.0f;
  float rateCarry_ = 0.0f;
};

}  // namespace tr
