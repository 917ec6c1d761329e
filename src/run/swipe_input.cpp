#include "run/swipe_input.h"

#include <algorithm>

#include "platform/input/input.h"

namespace tr {

float SwipeInput::value() {
  float width = static_cast<float>(Input::screenWidth());
  float span = width - 2.0f * padding;
  if (span <= 0.0f) return 0.0f;  // margins wider than the screen: no room to swipe
  float p = std::clamp(Input::mousePosition().x, padding, width - padding);
  return (p - padding) / span;
}

}  // namespace tr
