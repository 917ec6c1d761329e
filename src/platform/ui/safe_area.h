#pragma once
#include "platform/core/component.h"

namespace tr {

class RectTransform;

// Keeps its rect inside the screen's safe area (away from notches and rounded corners). Put it
// on a full-screen child of a canvas; the screens' content goes below it.
class SafeArea : public Component {
  TR_COMPONENT(SafeArea)
 public:
  void Describe(FieldVisitor&) override {}
  // Sets the rect's anchors to the safe area of the current screen.
  void Fit(RectTransform& rect) const;
};

}  // namespace tr
