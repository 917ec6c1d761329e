/*
 * Turns rectangles with y up into quads with y down and appends them to the draw list in call
 * order.
 */
#include "platform/ui/ui_painter.h"

namespace tr {

void UiPainter::Add(const Rect& screenRect, glm::vec4 color, std::shared_ptr<Texture> texture, glm::vec2 uvMin,
                    glm::vec2 uvMax, bool alphaMask) {
  color.a *= groupAlpha_;
  if (color.a <= 0.0f) return;
  UiQuad quad;
  // Flipping y swaps the edges: with a screen height of 1080, y from 100 to 150 becomes 930 to
  // 980.
  quad.min = {screenRect.min.x, screenHeight_ - screenRect.max.y};
  quad.max = {screenRect.max.x, screenHeight_ - screenRect.min.y};
  quad.uvMin = uvMin;
  quad.uvMax = uvMax;
  quad.color = color;
  quad.texture = std::move(texture);
  quad.alphaMask = alphaMask;
  list_.quads.push_back(std::move(quad));
}

}  // namespace tr
