/*
 * Evaluates a value over time from sorted keys. The constructor sorts the keys and then derives
 * one tangent for each, in step with keys_; Evaluate finds the two keys around the time and blends
 * between them. Times outside the keys give the nearest end value, and a curve with no keys gives
 * 0.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>

namespace tr {

AnimationCurve::AnimationCurve(std::vector<glm::vec2> keys, Interpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
  ComputeTangents();
}

bool AnimationCurve::ParseInterpolation(const std::string& text, Interpolation& out) {
  if (text == "smooth") out = Interpolation::Smooth;
  else if (text == "linear") out = Interpolation::Linear;
  else if (text == "constant") out = Interpolation::Constant;
  else return false;
  return true;
}

void AnimationCurve::ComputeTangents() {
  tangents_.assign(keys_.size(), 0.0f);
  for (std::size_t i = 1; i + 1 < keys_.size(); ++i) {
    const glm::vec2& prev = keys_[i - 1];
    const glm::vec2& key = keys_[i];
    const glm::vec2& next = keys_[i + 1];
    // Values 1, 1.3, 1 give 0.3 * -0.3, below zero, so the middle key stays flat; a level
    // neighbour gives 0 and counts too.
    bool peak = (key.y - prev.y) * (next.y - key.y) <= 0.0f;
    if (peak || next.x <= prev.x) continue;
    tangents_[i] = (next.y - prev.y) / (next.x - prev.x);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().x) return keys_.front().y;
  if (time >= keys_.back().x) return keys_.back().y;
  auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const glm::vec2& key) { return t < key.x; });
  // The end checks above leave a time strictly inside the keys, so both i and i + 1 exist.
  std::size_t i = static_cast<std::size_t>(after - keys_.begin()) - 1;
  const glm::vec2& a = keys_[i];
  const glm::vec2& b = keys_[i + 1];
  float span = b.x - a.x;
  if (span <= 0.0f || interpolation_ == Interpolation::Constant) return a.y;
  float s = (time - a.x) / span;
  if (interpolation_ == Interpolation::Linear) return a.y + (b.y - a.y) * s;
  // Cubic Hermite.
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span.
  return h00 * a.y + h10 * span * tangents_[i] + h01 * b.y + h11 * span * tangents_[i + 1];
}

}  // namespace tr
