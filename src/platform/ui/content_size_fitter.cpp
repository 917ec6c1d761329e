/*
 * Asks the grid or text beside it for a preferred size and adjusts the rect's sizeDelta to match
 * on the axes set to fit.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/core/field_visitor.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tr {

void ContentSizeFitter::Describe(FieldVisitor& v) {
  Field(v, "horizontalFit", horizontalFit);
  Field(v, "verticalFit", verticalFit);
}

glm::vec2 ContentSizeFitter::PreferredSize(const RectTransform& rect) const {
  glm::vec2 size = rect.localRect().size();
  // An enabled grid wins over a text; with neither, the current size comes back and Fit changes
  // nothing.
  if (auto* grid = GetComponent<GridLayoutGroup>(); grid && grid->enabled()) return grid->PreferredSize(size.x);
  if (auto* text = GetComponent<Text>(); text && text->enabled()) return {text->preferredWidth(), text->preferredHeight()};
  return size;
}

bool ContentSizeFitter::Fit(RectTransform& rect) const {
  glm::vec2 current = rect.localRect().size();
  glm::vec2 wanted = PreferredSize(rect);
  bool changed = false;
  // The size the anchors give is current - sizeDelta; the fitted size replaces the rest.
  for (int axis = 0; axis < 2; ++axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode != FitMode::PreferredSize || current[axis] == wanted[axis]) continue;
    // With a width of 300 and a sizeDelta of 100, the anchors give 200. A wanted 500 adds 200, and
    // 200 + 300 is 500.
    rect.sizeDelta[axis] += wanted[axis] - current[axis];
    changed = true;
  }
  return changed;
}

}  // namespace tr
