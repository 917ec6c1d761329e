/*
 * Turns the input state's safe area, an x, y, width and height in screen pixels, into anchors that
 * stretch a rect across it.
 */
#include "platform/ui/safe_area.h"

#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace tr {

void SafeArea::Fit(RectTransform& rect) const {
  const InputState& input = Input::State();
  glm::vec2 screen = input.screenSize;
  // Without a screen size the division below has no meaning, so the rect keeps its anchors.
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  glm::vec2 min(input.safeArea.x, input.safeArea.y);
  glm::vec2 max = min + glm::vec2(input.safeArea.z, input.safeArea.w);
  rect.anchorMin = glm::clamp(min / screen, 0.0f, 1.0f);
  rect.anchorMax = glm::clamp(max / screen, 0.0f, 1.0f);
  rect.anchoredPosition = glm::vec2(0.0f);
  rect.sizeDelta = glm::vec2(0.0f);
}

}  // namespace tr
