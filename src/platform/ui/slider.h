#pragma once
#include "platform/core/event_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace tr {

// A value between `minValue` and `maxValue` set by pressing and dragging along it. The fill
// rect stretches to the value; the handle sits at it. `onValueChanged` carries the new value.
class Slider : public Selectable {
  TR_COMPONENT(Slider)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  EventList onValueChanged;

  void Describe(FieldVisitor& v) override;
  void UpdateVisuals() override;
  void OnPointerDown(glm::vec2 position) override;
  void OnDrag(glm::vec2 position) override;
  bool HandlesDrag() const override { return true; }

  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  float normalizedValue() const;
  void SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

 private:
  float Clamped(float v) const;
  void SetFromPointer(glm::vec2 position);
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  int axis() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0; }
};

}  // namespace tr
