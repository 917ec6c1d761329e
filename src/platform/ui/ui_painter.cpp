/*
 * Cuts each quad to the clip rect, trims its texture coordinates by the same share, and flips it
 * to y down before appending it.
 */
#include "platform/ui/ui_painter.h"

namespace tr {

void UiPainter::Add(const Rect& screenRect, glm::vec4 color, std::shared_ptr<Texture> texture, glm::vec2 uvMin,
                    glm::vec2 uvMax, bool alphaMask) {
  color.a *= groupAlpha_;
  if (color.a <= 0.0f) return;
  Rect area = screenRect;
  if (clip_) {
    Rect cut{glm::max(area.min, clip_->min), glm::min(area.max, clip_->max)};
    // Rects that only touch count as empty too; past this test the size divided by below is above
    // zero.
    if (cut.min.x >= cut.max.x || cut.min.y >= cut.max.y) return;
    // uvMin belongs to the top left corner (max y on the screen).
    glm::vec2 size = area.size();
    glm::vec2 uvSpan = uvMax - uvMin;
    // A rect from y 0 to 100 cut to 0..75 gives from.y 0.25 and to.y 1: the top quarter of the
    // texture goes.
    glm::vec2 from{(cut.min.x - area.min.x) / size.x, (area.max.y - cut.max.y) / size.y};
    glm::vec2 to{(cut.max.x - area.min.x) / size.x, (area.max.y - cut.min.y) / size.y};
    glm::vec2 oldMin = uvMin;
    uvMin = oldMin + uvSpan * from;
    uvMax = oldMin + uvSpan * to;
    area = cut;
  }
  UiQuad quad;
  quad.min = {area.min.x, screenHeight_ - area.max.y};
  quad.max = {area.max.x, screenHeight_ - area.min.y};
  quad.uvMin = uvMin;
  quad.uvMax = uvMax;
  quad.color = color;
  quad.texture = std::move(texture);
  quad.alphaMask = alphaMask;
  list_.quads.push_back(std::move(quad));
}

}  // namespace tr
