#pragma once
#include "platform/core/component.h"

namespace tr {

// Shows the graphics below it only inside its own rect, and lets the pointer reach them only
// there (a scroll view's viewport). Masks inside masks cut to the overlap.
class RectMask : public Component {
  TR_COMPONENT(RectMask)
 public:
  void Describe(FieldVisitor&) override {}
};

}  // namespace tr
