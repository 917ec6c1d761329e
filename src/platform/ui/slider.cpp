/*
 * Converts pointer positions to a value and the value to anchors. A press or drag becomes a
 * fraction of the track, is scaled to the range, and ends in SetValue, which raises the event on a
 * change. UpdateVisuals goes the other way, so a value written straight to the field shows too.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/field_visitor.h"

namespace tr {

void Slider::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  Field(v, "minValue", minValue);
  Field(v, "maxValue", maxValue);
  Field(v, "wholeNumbers", wholeNumbers);
  Field(v, "value", value);
  Field(v, "direction", direction);
  Field(v, "fillRect", fillRect);
  Field(v, "handleRect", handleRect);
  Field(v, "onValueChanged", onValueChanged);
}

float Slider::Clamped(float v) const {
  // std::clamp needs ordered bounds, and minValue may be the larger.
  float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  v = std::clamp(v, low, high);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float newValue) {
  float before = value;
  SetValueWithoutNotify(newValue);
  if (value != before) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float newValue) { value = Clamped(newValue); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 2.5 gives
  // 0.75.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((Clamped(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
  ApplyTint();
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = glm::vec2(0.0f);
    fill->anchorMax = glm::vec2(1.0f);
    if (reversed())
      fill->anchorMin[a] = 1.0f - n;
    else
      fill->anchorMax[a] = n;
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = glm::vec2(0.0f);
    handle->anchorMax = glm::vec2(1.0f);
    // Equal anchors pin the handle to a point along the axis; across it, the handle spans the
    // track.
    handle->anchorMin[a] = handle->anchorMax[a] = reversed() ? 1.0f - n : n;
  }
}

void Slider::OnPointerDown(glm::vec2 position) {
  Selectable::OnPointerDown(position);
  if (IsInteractable()) SetFromPointer(position);
}

void Slider::OnDrag(glm::vec2 position) {
  if (IsInteractable()) SetFromPointer(position);
}

void Slider::SetFromPointer(glm::vec2 position) {
  // The track is the area the fill (or the handle) moves in.
  RectTransform* track = nullptr;
  // The parent is measured because the fill's own rect changes with the value.
  if (fillRect) track = fillRect->parentRect();
  if (!track && handleRect) track = handleRect->parentRect();
  if (!track) track = rectTransform();
  if (!track) return;
  const Rect& area = track->screenRect();
  int a = axis();
  float length = area.size()[a];
  if (length <= 0.0f) return;
  // On a track starting at 100 and 200 long, a press at 150 gives 0.25, or 0.75 when reversed.
  float n = std::clamp((position[a] - area.min[a]) / length, 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1.0f - n : n);
}

}  // namespace tr
