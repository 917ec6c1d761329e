#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace tr {

class Canvas;

// The rectangle of a UI object, placed in its parent's rectangle by anchors, pivot, anchored
// position and size. Units are those of the canvas's reference resolution, y up. The
// transform's local scale scales the object and its children around the pivot.
class RectTransform : public Component {
  TR_COMPONENT(RectTransform)
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  void Describe(FieldVisitor& v) override;

  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (1.0f - pivot); }
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);
  // Anchors (0,0)-(1,1) with zero offsets: fills the parent.
  void Stretch();

  RectTransform* parentRect() const;
  Canvas* rootCanvas() const;

  // The rect relative to the pivot, in the object's own units (as of the last layout).
  Rect rect() const;
  // Where the last layout put it on the screen: pixels, origin bottom left.
  const Rect& screenRect() const { return screenRect_; }
  // Screen pixels per unit of this object's own space.
  glm::vec2 screenScale() const { return spaceScale_; }
  glm::vec2 ToScreen(glm::vec2 local) const { return spaceOrigin_ + spaceScale_ * local; }
  glm::vec2 FromScreen(glm::vec2 screen) const { return (screen - spaceOrigin_) / spaceScale_; }

  // The pivot's place on the screen; setting it moves the anchored position (tweens use it).
  glm::vec2 screenPosition() const { return ToScreen(pivotInSpace()); }
  void SetScreenPosition(glm::vec2 screen);

  // Layout: places this rect in the parent's space (the parent's own rect and mapping).
  // The transform follows: its position is the pivot's screen point (pixels), so moving the
  // transform (setting its position, a move tween, instantiating at a point) moves the rect.
  void LayOut(const Rect& parentRect, glm::vec2 parentOrigin, glm::vec2 parentScale);
  // The canvas's root rect: fills the screen.
  void LayOutAsCanvas(glm::vec2 screenSize, float scaleFactor);
  const Rect& localRect() const { return localRect_; }  // in the parent's space
  // The anchored position the last layout placed (screen rects are as of it).
  glm::vec2 laidOutAnchoredPosition() const { return laidOutAnchoredPosition_; }
  // Screen pixels per unit of the parent's space (as of the last layout).
  glm::vec2 parentScreenScale() const { return parentScale_; }

 private:
  glm::vec2 pivotInSpace() const { return localRect_.min + localRect_.size() * pivot; }
  void Place(const Rect& parentRect, glm::vec2 parentOrigin, glm::vec2 parentScale);
  // Takes a move of the transform made since the last layout into the anchored position.
  bool FollowTransform();
  void WriteTransform();

  glm::vec2 writtenPosition_{0.0f};
  glm::vec2 laidOutAnchoredPosition_{0.0f};
  bool placed_ = false;

  Rect localRect_;
  Rect screenRect_;
  glm::vec2 parentOrigin_{0.0f};
  glm::vec2 parentScale_{1.0f};
  glm::vec2 spaceOrigin_{0.0f};
  glm::vec2 spaceScale_{1.0f};
};

}  // namespace tr
