#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_anchor.h"

namespace tr {

// Places the active children in a grid of equal cells, row by row from the top left.
class GridLayoutGroup : public Component {
  TR_COMPONENT(GridLayoutGroup)
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec4 padding{0.0f};  // left, right, top, bottom
  glm::vec2 cellSize{100.0f};
  glm::vec2 spacing{0.0f};
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Describe(FieldVisitor& v) override;
  // Sets the children's anchors, size and position inside this object's rect.
  void ArrangeChildren(const Rect& ownRect);
  // Columns and rows for a number of children in a rect of the given width and height.
  glm::ivec2 GridSize(int children, glm::vec2 size) const;
  // The size that holds every active child, for a rect of the given width.
  glm::vec2 PreferredSize(float width) const;
  int ActiveChildCount() const;
};

}  // namespace tr
