#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

class RectTransform;

// Sizes its rect to what its content asks for: a grid to its cells, a text to its lines.
// A scroll view's content uses it to grow with the number of cells.
class ContentSizeFitter : public Component {
  TR_COMPONENT(ContentSizeFitter)
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::PreferredSize;

  void Describe(FieldVisitor& v) override;
  // Sets the fitted axes of the rect's size from the content as laid out now; true if it changed.
  bool Fit(RectTransform& rect) const;
  // The content's preferred size in the rect's units, for the rect's current width.
  glm::vec2 PreferredSize(const RectTransform& rect) const;
};

}  // namespace tr
