#pragma once
#include <glm/glm.hpp>

namespace tr {

class FieldVisitor;

// The tints a selectable gives its target graphic in each state.
struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;

  void Describe(FieldVisitor& v);
};

}  // namespace tr
