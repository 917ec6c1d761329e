#pragma once
#include <glm/glm.hpp>

namespace tr {

// Where content sits in its rect: text alignment, a grid's child alignment.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// 0..1 from the left and from the bottom.
inline glm::vec2 AnchorFactor(TextAnchor anchor) {
  int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace tr
