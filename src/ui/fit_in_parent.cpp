#include "ui/fit_in_parent.h"

#include <algorithm>

#include "platform/core/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace tr {

void FitInParent::Describe(FieldVisitor& v) {
  Field(v, "margin", margin);
  Field(v, "size", size);
}

float FitInParent::ScaleFor(glm::vec2 content, glm::vec2 room, glm::vec2 margin) {
  const glm::vec2 space = glm::max(room - 2.0f * margin, glm::vec2(1.0f));
  if (content.x <= 0.0f || content.y <= 0.0f) return 1.0f;
  return std::min({1.0f, space.x / content.x, space.y / content.y});
}

// From the last layout; the scale does not change the rects themselves, so this settles at once.
void FitInParent::LateUpdate() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  glm::vec2 content = rect->localRect().size();
  glm::vec2 room(0.0f);
  if (size.x > 0.0f && size.y > 0.0f) {
    content = size;
    room = rect->localRect().size();
  } else if (Transform* parent = transform().parent()) {
    auto* parentRect = parent->gameObject().GetComponent<RectTransform>();
    if (!parentRect) return;
    room = parentRect->localRect().size();
  } else {
    return;
  }
  // A window's first frame has not been laid out yet: nothing to fit against.
  if (room.x <= 0.0f || room.y <= 0.0f) return;
  const float scale = ScaleFor(content, room, margin);
  const glm::vec3 wanted(scale, scale, transform().localScale().z);
  if (transform().localScale() != wanted) transform().SetLocalScale(wanted);
}

}  // namespace tr
