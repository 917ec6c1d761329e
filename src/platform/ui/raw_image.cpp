/*
 * Draws its texture as one quad over the screen rect, turning the uv origin and size into corners:
 * (0.5, 0, 0.5, 1) spans (0.5, 0) to (1, 1).
 */
#include "platform/ui/raw_image.h"

#include "platform/core/field_visitor.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_painter.h"

namespace tr {

void RawImage::Describe(FieldVisitor& v) {
  Graphic::Describe(v);
  Field(v, "texture", texture);
  Field(v, "uvRect", uvRect);
}

void RawImage::Populate(UiPainter& painter, const RectTransform& rect) {
  glm::vec2 uvMin(uvRect.x, uvRect.y);
  painter.Add(rect.screenRect(), drawnColor(), texture.Shared(), uvMin, uvMin + glm::vec2(uvRect.z, uvRect.w));
}

}  // namespace tr
