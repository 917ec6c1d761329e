/*
 * Moves a content rect with the pointer, then by glide and spring-back after release. A press
 * records where pointer and content started, each drag places the content relative to that start,
 * and LateUpdate measures the speed during the drag and spends it afterwards. Limits come from
 * CalculateOffset, which compares the last laid-out rects in the content's parent units. Moves go
 * through SetContentPosition, which raises the change event.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/field_visitor.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace tr {

namespace {

// How far a drag past the end moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result approaches viewSize but never passes it. With a view of 100, a stretch of 100 gives
  // (1 - 1/1.55) * 100, about 35; the sign follows the stretch.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the spring-back of an elastic scroll).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // The floor keeps omega finite when the elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // A step that would overshoot lands on the target and stops, so the spring never swings past the
  // edge.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    speed = 0.0f;
  }
  return result;
}

}  // namespace

void ScrollRect::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  Field(v, "content", content);
  Field(v, "viewport", viewport);
  Field(v, "horizontal", horizontal);
  Field(v, "vertical", vertical);
  Field(v, "movementType", movementType);
  Field(v, "elasticity", elasticity);
  Field(v, "inertia", inertia);
  Field(v, "decelerationRate", decelerationRate);
  Field(v, "onValueChanged", onValueChanged);
}

RectTransform* ScrollRect::View() const { return viewport ? viewport.Get() : rectTransform(); }

// The screen rect dates from the last layout. Shifting it by the difference between `anchored` and
// the laid-out position gives bounds for a position that has not been laid out yet.
Rect ScrollRect::ContentBounds(glm::vec2 anchored) const {
  const RectTransform& c = *content;
  glm::vec2 scale = c.parentScreenScale();
  Rect r{c.screenRect().min / scale, c.screenRect().max / scale};
  glm::vec2 shift = anchored - c.laidOutAnchoredPosition();
  return {r.min + shift, r.max + shift};
}

Rect ScrollRect::ViewBounds() const {
  const RectTransform* view = View();
  // The content's scale is used for the viewport too, so both rects can be compared directly. The
  // content must be set.
  glm::vec2 scale = content->parentScreenScale();
  if (!view) return {};
  return {view->screenRect().min / scale, view->screenRect().max / scale};
}

// Zero on an axis means it is within limits or not scrolled. Content from 20 to 320 over a view
// from 0 to 100 gives -20, which brings its start back to 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 anchored) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  Rect c = ContentBounds(anchored);
  Rect v = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    float contentSize = c.max[axis] - c.min[axis];
    float viewSize = v.max[axis] - v.min[axis];
    // Short content rests at the start: the left end, or the top.
    if (contentSize <= viewSize)
      offset[axis] = axis == 0 ? v.min[axis] - c.min[axis] : v.max[axis] - c.max[axis];
    else if (c.min[axis] > v.min[axis])
      offset[axis] = v.min[axis] - c.min[axis];
    else if (c.max[axis] < v.max[axis])
      offset[axis] = v.max[axis] - c.max[axis];
  }
  return offset;
}

glm::vec2 ScrollRect::Masked(glm::vec2 delta) const {
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  return delta;
}

void ScrollRect::OnPointerDown(glm::vec2 position) {
  Selectable::OnPointerDown(position);
  if (!content || !IsInteractable()) return;
  dragging_ = true;
  // A press stops a glide that is still running.
  velocity_ = glm::vec2(0.0f);
  pointerStart_ = position;
  contentStart_ = content->anchoredPosition;
  previous_ = contentStart_;
}

void ScrollRect::OnDrag(glm::vec2 position) {
  if (!dragging_ || !content) return;
  // Measured from the press and not from the last drag, so the rubber-band damping below does not
  // build up from one call to the next.
  glm::vec2 target = contentStart_ + Masked((position - pointerStart_) / content->parentScreenScale());
  glm::vec2 offset = CalculateOffset(target);
  // This puts the content exactly at its limit, where a clamped scroll stays. An elastic one is
  // then let past it again by the damped amount.
  target += offset;
  if (movementType == MovementType::Elastic) {
    Rect v = ViewBounds();
    glm::vec2 viewSize = v.size();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.0f) target[axis] -= RubberDelta(offset[axis], viewSize[axis]);
  }
  SetContentPosition(target);
}

void ScrollRect::OnPointerUp(glm::vec2 position) {
  Selectable::OnPointerUp(position);
  // The velocity is kept, and LateUpdate carries the glide on from it.
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  Selectable::OnDisable();
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime();
  // This also protects the division by dt further down.
  if (dt <= 0.0f) return;
  glm::vec2 position = content->anchoredPosition;
  glm::vec2 offset = CalculateOffset(position);
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    for (int axis = 0; axis < 2; ++axis) {
      // The spring works without inertia too, and takes over whatever speed the glide had left.
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], velocity_[axis], elasticity, dt);
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
      } else if (inertia) {
        // The power of dt makes the slowdown independent of the frame rate: at a rate of 0.135, a
        // speed of 200 is 27 after one second, however many frames that took.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    // Undoes the movement on an axis that does not scroll.
    position = Masked(position - content->anchoredPosition) + content->anchoredPosition;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position);
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    // The speed comes from how far the content really moved, so a drag against the rubber band
    // counts as slow.
    glm::vec2 speed = (content->anchoredPosition - previous_) / dt;
    // Blending smooths out uneven drags. At dt 0.02 the weight is 0.2, so a speed of 500 lifts a
    // velocity of 0 to 100.
    velocity_ = glm::mix(velocity_, speed, std::min(1.0f, dt * 10.0f));
  }
  // Must follow the speed measurement, which needs the position from the frame before.
  previous_ = content->anchoredPosition;
}

void ScrollRect::SetContentPosition(glm::vec2 anchored) {
  if (anchored == content->anchoredPosition) return;
  content->anchoredPosition = anchored;
  // Invoked after the write, because the normalized position is worked out from the new
  // anchoredPosition.
  onValueChanged.Invoke(verticalNormalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() const {
  if (!content) return glm::vec2(0.0f);
  Rect c = ContentBounds(content->anchoredPosition);
  Rect v = ViewBounds();
  glm::vec2 result(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    // Content 300 high in a view of 100 hides 200; with its bottom 50 below the view's, the result
    // is 0.25. A stretched elastic scroll can give values outside 0 to 1.
    float hidden = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
    // The share of the hidden part that lies beyond the viewport's start.
    result[axis] = hidden > 0.0f ? (v.min[axis] - c.min[axis]) / hidden : (axis == 1 ? 1.0f : 0.0f);
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  if (!content) return;
  Rect c = ContentBounds(content->anchoredPosition);
  Rect v = ViewBounds();
  glm::vec2 anchored = content->anchoredPosition;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
    if (hidden <= 0.0f) continue;
    // The inverse of normalizedPosition: for 0.25 of 200 hidden units the content's start goes 50
    // before the view's start. The value is not clamped here.
    float wantedMin = v.min[axis] - value[axis] * hidden;
    anchored[axis] += wantedMin - c.min[axis];
  }
  velocity_ = glm::vec2(0.0f);
  SetContentPosition(anchored);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({normalizedPosition().x, value}); }

}  // namespace tr
