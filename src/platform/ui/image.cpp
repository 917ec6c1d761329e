/*
 * Emits one quad to the painter: flat in the drawn colour when there is no sprite or texture,
 * otherwise the sprite's uv area over its rect, which FitAspect shrinks first if the aspect is
 * kept.
 */
#include "platform/ui/image.h"

#include "platform/core/field_visitor.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_painter.h"

namespace tr {

void Image::Describe(FieldVisitor& v) {
  Graphic::Describe(v);
  Field(v, "sprite", sprite);
  Field(v, "preserveAspect", preserveAspect);
}

Rect FitAspect(const Rect& area, glm::vec2 contentSize, glm::vec2 pivot) {
  glm::vec2 size = area.size();
  if (contentSize.x <= 0.0f || contentSize.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return area;
  float contentAspect = contentSize.x / contentSize.y;
  glm::vec2 fitted = size;
  if (size.x / size.y > contentAspect)
    fitted.x = size.y * contentAspect;
  else
    fitted.y = size.x / contentAspect;
  // The pivot shares out the slack: a square sprite in a 200 by 100 area with pivot x 0.5 becomes
  // 100 wide and starts 50 from the left.
  glm::vec2 min = area.min + (size - fitted) * pivot;
  return {min, min + fitted};
}

void Image::Populate(UiPainter& painter, const RectTransform& rect) {
  if (!sprite || !sprite->texture) {
    painter.Add(rect.screenRect(), drawnColor());
    return;
  }
  Rect area = preserveAspect ? FitAspect(rect.screenRect(), sprite->size(), rect.pivot) : rect.screenRect();
  painter.Add(area, drawnColor(), sprite->texture.Shared(), sprite->uvMin(), sprite->uvMax());
}

}  // namespace tr
