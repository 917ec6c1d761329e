#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace tr {

// One float over time, from keys [time, value]. Smooth curves use clamped automatic tangents:
// flat at the ends and at every local peak, so a pop overshoots exactly as far as its key says.
class AnimationCurve {
 public:
  enum class Interpolation { Smooth, Linear, Constant };

  AnimationCurve() = default;
  AnimationCurve(std::vector<glm::vec2> keys, Interpolation interpolation = Interpolation::Smooth);

  float Evaluate(float time) const;
  const std::vector<glm::vec2>& keys() const { return keys_; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().x; }

  // "smooth", "linear" or "constant"; false for anything else.
  static bool ParseInterpolation(const std::string& text, Interpolation& out);

 private:
  void ComputeTangents();

  std::vector<glm::vec2> keys_;
  std::vector<float> tangents_;
  Interpolation interpolation_ = Interpolation::Smooth;
};

}  // namespace tr
