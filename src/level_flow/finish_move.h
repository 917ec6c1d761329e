#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_source_component.h"
#include "platform/core/component.h"
#include "platform/render/particle_system.h"
#include "run/jelly_scaler.h"

namespace tr {

// The finish's flyer: once released it rises and falls onto the ring of the level reached,
// playing a braking segment per ring it breaks, and then reports the win.
class FinishMove : public Component {
  TR_COMPONENT(FinishMove)

 public:
  static constexpr float TURN_SPEED = 20.0f;   // degrees per second back to the finish's pose
  static constexpr float STOP_SPIN_HEIGHT = 10.0f;
  // Segments of the braking clip: one per ring down to the highest cube level.
  static constexpr int BRAKING_RINGS = 30;

  float delay = 1.0f;
  float maxSpeedY = -9.0f;
  glm::vec3 speed{0.0f, 5.0f, 3.0f};
  Ref<ParticleSystem> winParticles;
  Ref<AudioSourceComponent> finishSound;
  std::vector<float> timings;
  glm::vec3 target{0.0f};
  int score = 0;
  std::function<void()> stopSpin;
  Ref<JellyScaler> jelly;

  void Describe(FieldVisitor& v) override;
  void Update() override;

  // For scene events: lets the flyer move.
  void Finish();
  void PlayBrake(int ring);

 private:
  Routine StopSoundAt(float end);
  Routine ReportWin();

  RoutineHandle soundStop;
};

}  // namespace tr
