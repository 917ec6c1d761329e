/*
 * Gives graphics their drawn colour and a default hit test against the whole rect, whatever its
 * transparency.
 */
#include "platform/ui/graphic.h"

#include "platform/core/field_visitor.h"
#include "platform/ui/rect_transform.h"

namespace tr {

void Graphic::Describe(FieldVisitor& v) {
  Field(v, "color", color);
  Field(v, "raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

glm::vec4 Graphic::Tinted(glm::vec4 c) const {
  c *= tint_;
  // Multiplies alpha alone, so 0 hides the graphic and leaves its authored colour untouched.
  c.a *= shownAlpha_;
  return c;
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
  RectTransform* rect = rectTransform();
  return rect && rect->screenRect().Contains(screenPoint);
}

}  // namespace tr
