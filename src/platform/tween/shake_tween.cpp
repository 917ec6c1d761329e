/*
 * Precomputes a path of random offsets when the shake starts, then moves along it in straight
 * lines. Begin reads the start value and builds the list, using RandomDirection for the first
 * direction and TurnAway for the following ones. GoToLoopPosition only interpolates, so later
 * loops repeat the same path.
 */
#include "platform/tween/shake_tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tr {

ShakeTween::ShakeTween(Getter getter, Setter setter, const Settings& settings, RandomSource random)
    : Tween(settings.duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      settings_(settings),
      random_(std::move(random)) {
  settings_.vibrato = std::max(1, settings_.vibrato);
  settings_.randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
  SetEase(Ease::Linear);
}

void ShakeTween::Begin() {
  start_ = getter_();
  const int count = settings_.vibrato;
  offsets_.assign(1, glm::vec3(0.0f));
  glm::vec3 direction = RandomDirection();
  for (int i = 0; i < count; ++i) {
    if (i > 0) direction = TurnAway(direction);
    // With a vibrato of 4 the factors are 1, 0.75, 0.5 and 0.25; the closing zero offset completes
    // the fade.
    const float fade = settings_.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
    offsets_.push_back(direction * settings_.strength * fade);
  }
  offsets_.emplace_back(0.0f);
}

void ShakeTween::GoToLoopPosition(float position) {
  const float segments = static_cast<float>(offsets_.size() - 1);
  const float along = EasedFraction(position) * segments;
  // At the very end, along equals the segment count, so the index is held at the last segment and
  // t becomes 1, landing on the final zero offset.
  const auto index = std::min(static_cast<std::size_t>(along), offsets_.size() - 2);
  const float t = along - static_cast<float>(index);
  setter_(start_ + offsets_[index] + (offsets_[index + 1] - offsets_[index]) * t);
}

glm::vec3 ShakeTween::RandomDirection() const {
  // Uniform on the sphere: z uniform in [-1, 1], angle uniform around it.
  const float z = random_() * 2.0f - 1.0f;
  const float angle = random_() * 6.2831853f;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 ShakeTween::TurnAway(const glm::vec3& direction) const {
  const glm::vec3 opposite = -direction;
  glm::vec3 axis = glm::cross(opposite, RandomDirection());
  // The cross product vanishes when the random direction is parallel to this one, and normalizing
  // it would divide by zero. The Y axis is tried next, then X, which is perpendicular in the one
  // case left.
  if (glm::length(axis) < 1e-4f) axis = glm::cross(opposite, glm::vec3(0.0f, 1.0f, 0.0f));
  if (glm::length(axis) < 1e-4f) axis = glm::vec3(1.0f, 0.0f, 0.0f);
  const float degrees = (random_() * 2.0f - 1.0f) * settings_.randomness;
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  return glm::normalize(turn * opposite);
}

}  // namespace tr
