#pragma once
#include <glm/glm.hpp>

#include "platform/core/event_list.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"

namespace tr {

class RectTransform;

// Drags its content inside the viewport and lets it glide on after the finger lifts. The
// viewport usually carries a RectMask. Runs on real time: windows that pause the game scroll.
// A press that starts on a button inside it becomes a scroll once the finger moves.
class ScrollRect : public Selectable {
  TR_COMPONENT(ScrollRect)
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rect when empty
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;         // seconds to spring back inside
  bool inertia = true;
  float decelerationRate = 0.135f;  // of the speed kept after a second
  EventList onValueChanged;        // the vertical normalized position (0 bottom, 1 top)

  void Describe(FieldVisitor& v) override;
  void LateUpdate() override;
  void OnDisable() override;
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(glm::vec2 position) override;
  void OnDrag(glm::vec2 position) override;
  void OnPointerUp(glm::vec2 position) override;

  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool dragging() const { return dragging_; }
  // 0..1 on each axis: 0 shows the content's left or bottom end, 1 its right or top end.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 value);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);

 private:
  RectTransform* View() const;
  // Content and viewport in the content's parent units, with the content moved to `anchored`.
  Rect ContentBounds(glm::vec2 anchored) const;
  Rect ViewBounds() const;
  // How far the content at `anchored` must move to sit inside the viewport.
  glm::vec2 CalculateOffset(glm::vec2 anchored) const;
  void SetContentPosition(glm::vec2 anchored);
  glm::vec2 Masked(glm::vec2 delta) const;

  glm::vec2 velocity_{0.0f};
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 previous_{0.0f};
  bool dragging_ = false;
};

}  // namespace tr
