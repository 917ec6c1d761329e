#pragma once
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/tween/tween.h"

namespace tr {

// Shakes a vector around the value it has when the shake starts and ends exactly on it.
// The shake visits `vibrato` random offsets, each pointing roughly opposite the last one:
// randomness (degrees, 0..180) turns each away from the exact opposite. With fade out the
// offsets shrink towards the end.
class ShakeTween : public Tween {
 public:
  using Getter = std::function<glm::vec3()>;
  using Setter = std::function<void(const glm::vec3&)>;
  // Returns a number in [0, 1].
  using RandomSource = std::function<float()>;

  struct Settings {
    float duration = 1.0f;
    glm::vec3 strength{1.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
  };

  ShakeTween(Getter getter, Setter setter, const Settings& settings, RandomSource random);

  const std::vector<glm::vec3>& Offsets() const { return offsets_; }

 protected:
  void Begin() override;
  void GoToLoopPosition(float position) override;

 private:
  glm::vec3 RandomDirection() const;
  glm::vec3 TurnAway(const glm::vec3& direction) const;

  Getter getter_;
  Setter setter_;
  Settings settings_;
  RandomSource random_;
  glm::vec3 start_{0.0f};
  std::vector<glm::vec3> offsets_;  // zero, the vibrato offsets, zero
};

}  // namespace tr
