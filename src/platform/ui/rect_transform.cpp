/*
 * Resolves anchors, pivot and offsets into a rect in the parent's space, then into screen pixels,
 * and keeps the transform in step both ways. LayOut needs the parent's finished rect and mapping,
 * so parents go before children, starting with LayOutAsCanvas. Outside moves of the transform are
 * found by comparing it with the position last written, and are folded into anchoredPosition.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/field_visitor.h"
#include "platform/ui/canvas.h"

namespace tr {

void RectTransform::Describe(FieldVisitor& v) {
  Field(v, "anchorMin", anchorMin);
  Field(v, "anchorMax", anchorMax);
  Field(v, "pivot", pivot);
  Field(v, "anchoredPosition", anchoredPosition);
  Field(v, "sizeDelta", sizeDelta);
}

// Moves the low edges and leaves the high ones in place: with pivot 0.5, raising the minimum by 10
// takes 10 off the size and moves the pivot by 5.
void RectTransform::SetOffsetMin(glm::vec2 value) {
  glm::vec2 delta = value - offsetMin();
  sizeDelta -= delta;
  anchoredPosition += delta * (1.0f - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  glm::vec2 delta = value - offsetMax();
  sizeDelta += delta;
  anchoredPosition += delta * pivot;
}

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  anchoredPosition = glm::vec2(0.0f);
  sizeDelta = glm::vec2(0.0f);
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The walk goes on past a match, so nested canvases yield the outermost.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

Rect RectTransform::rect() const {
  glm::vec2 size = localRect_.size();
  return {-size * pivot, size * (1.0f - pivot)};
}

void RectTransform::SetScreenPosition(glm::vec2 screen) {
  // Uses the parent mapping stored by the last layout; the screen rect follows at the next one.
  glm::vec2 inParent = (screen - parentOrigin_) / parentScale_;
  anchoredPosition += inParent - pivotInSpace();
}

void RectTransform::LayOut(const Rect& parent, glm::vec2 parentOrigin, glm::vec2 parentScale) {
  // The first pass gives FollowTransform an up-to-date screen position to compare with; a move it
  // takes in needs a second pass.
  Place(parent, parentOrigin, parentScale);
  if (FollowTransform()) Place(parent, parentOrigin, parentScale);
  WriteTransform();
  laidOutAnchoredPosition_ = anchoredPosition;
}

// Before its first layout a rect whose transform sits off its parent's pivot was put there
// (a copy instantiated at a point); afterwards any change from what layout wrote is a move.
bool RectTransform::FollowTransform() {
  glm::vec3 local = transform().localPosition();
  glm::vec2 flat(local);
  if (placed_ ? flat == writtenPosition_ : flat == glm::vec2(0.0f)) return false;
  Transform* parent = transform().parent();
  glm::vec2 wanted(parent ? parent->TransformPoint(local) : local);
  // Pixels become parent units: a move of 30 pixels at scale 2 adds 15.
  anchoredPosition += (wanted - screenPosition()) / parentScale_;
  return true;
}

void RectTransform::WriteTransform() {
  Transform& t = transform();
  glm::vec3 world(screenPosition(), t.position().z);
  glm::vec3 local = t.parent() ? t.parent()->InverseTransformPoint(world) : world;
  // Layout drives only x and y; the local depth is kept.
  local.z = t.localPosition().z;
  if (local != t.localPosition()) t.SetLocalPosition(local);
  // Read back from the transform, so that the exact comparison in FollowTransform does not take
  // rounding for a move.
  writtenPosition_ = glm::vec2(t.localPosition());
  placed_ = true;
}

void RectTransform::Place(const Rect& parent, glm::vec2 parentOrigin, glm::vec2 parentScale) {
  glm::vec2 anchorLow = parent.min + parent.size() * anchorMin;
  glm::vec2 anchorHigh = parent.min + parent.size() * anchorMax;
  localRect_.min = anchorLow + offsetMin();
  localRect_.max = anchorHigh + offsetMax();
  parentOrigin_ = parentOrigin;
  parentScale_ = parentScale;

  // Own space: the parent's, scaled around the pivot by the transform's local scale.
  glm::vec2 scale(transform().localScale());
  glm::vec2 p = pivotInSpace();
  spaceScale_ = parentScale * scale;
  // Keeps the pivot still under scaling: with p 10, scale 2, parent scale 1 and origin 0, the
  // origin is -10 and the pivot maps to -10 + 20 = 10.
  spaceOrigin_ = parentOrigin + parentScale * (p - p * scale);
  screenRect_ = {ToScreen(localRect_.min), ToScreen(localRect_.max)};
  // A negative scale mirrors the corners; Rect::Contains needs min below max.
  if (screenRect_.min.x > screenRect_.max.x) std::swap(screenRect_.min.x, screenRect_.max.x);
  if (screenRect_.min.y > screenRect_.max.y) std::swap(screenRect_.min.y, screenRect_.max.y);
}

void RectTransform::LayOutAsCanvas(glm::vec2 screenSize, float scaleFactor) {
  localRect_ = {glm::vec2(0.0f), screenSize / scaleFactor};
  parentOrigin_ = glm::vec2(0.0f);
  parentScale_ = glm::vec2(scaleFactor);
  spaceOrigin_ = glm::vec2(0.0f);
  spaceScale_ = glm::vec2(scaleFactor);
  screenRect_ = {glm::vec2(0.0f), screenSize};
  // The canvas's own transform sits at the screen's centre, so its children's positions are pixels.
  Transform& t = transform();
  glm::vec3 centre(screenPosition(), t.position().z);
  // A canvas does not follow its transform: one that was moved is put back here.
  if (t.position() != centre) t.SetPosition(centre);
  writtenPosition_ = glm::vec2(t.localPosition());
  placed_ = true;
}

}  // namespace tr
