/*
 * Keeps the list of enabled canvases up to date and works out how much a canvas is scaled for a
 * window size.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/enabled_list.h"
#include "platform/core/field_visitor.h"
#include "platform/ui/rect_transform.h"

namespace tr {

const std::vector<Canvas*>& Canvas::Enabled() { return EnabledList<Canvas>::All(); }

void Canvas::OnEnable() { EnabledList<Canvas>::Add(this, enabledSlot_); }
void Canvas::OnDisable() { EnabledList<Canvas>::Remove(this, enabledSlot_); }
Canvas::~Canvas() { EnabledList<Canvas>::Remove(this, enabledSlot_); }

void Canvas::Describe(FieldVisitor& v) {
  Field(v, "referenceResolution", referenceResolution);
  Field(v, "matchWidthOrHeight", matchWidthOrHeight);
  Field(v, "sortOrder", sortOrder);
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
      screenSize.y <= 0.0f)
    return 1.0f;
  float byWidth = std::log2(screenSize.x / referenceResolution.x);
  float byHeight = std::log2(screenSize.y / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // With the default reference of 1080 x 1920 and a match of 0.5, a 2160 x 1920 window gives logs
  // 1 and 0, blended to 0.5, so the scale is about 1.41; averaging the plain ratios would give
  // 1.5.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

}  // namespace tr
