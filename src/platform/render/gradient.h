#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace tr {

class FieldVisitor;

struct GradientColorKey {
  glm::vec4 color{1.0f};  // alpha unused: alpha keys carry it
  float time = 0.0f;
  void Describe(FieldVisitor& v);
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
  void Describe(FieldVisitor& v);
};

// Colour over 0..1 from colour keys and alpha keys, each blended linearly between its keys.
class Gradient {
 public:
  Gradient();
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  glm::vec4 Evaluate(float time) const;
  void Describe(FieldVisitor& v);
};

}  // namespace tr
