/*
 * Writes the RectTransform fields of the active children so that they form a grid. ArrangeChildren
 * gathers them and asks GridSize for columns and rows, and the new places reach the screen when
 * those children are next laid out. PreferredSize counts the same children and calls the same
 * GridSize, so for one width both work with the same grid.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/field_visitor.h"
#include "platform/ui/rect_transform.h"

namespace tr {

void GridLayoutGroup::Describe(FieldVisitor& v) {
  Field(v, "padding", padding);
  Field(v, "cellSize", cellSize);
  Field(v, "spacing", spacing);
  Field(v, "childAlignment", childAlignment);
  Field(v, "constraint", constraint);
  Field(v, "constraintCount", constraintCount);
}

glm::ivec2 GridLayoutGroup::GridSize(int children, glm::vec2 size) const {
  if (children <= 0) return {0, 0};
  int count = std::max(1, constraintCount);
  int columns = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount: columns = count; break;
    case Constraint::FixedRowCount: columns = (children + count - 1) / count; break;
    case Constraint::Flexible: {
      // n cells have n - 1 gaps, so one gap is added to make n whole steps: width 320, cell 100
      // and gap 10 give 330 / 110 = 3 columns. The 0.001 below keeps an exact fit from rounding
      // down.
      float inner = size.x - padding.x - padding.y + spacing.x;
      float step = cellSize.x + spacing.x;
      columns = step > 0.0f ? std::max(1, static_cast<int>(std::floor(inner / step + 0.001f))) : 1;
      break;
    }
  }
  // Unused columns would count towards the width and push a centred row off centre.
  columns = std::min(columns, children);
  return {columns, (children + columns - 1) / columns};
}

int GridLayoutGroup::ActiveChildCount() const {
  int count = 0;
  for (Transform* child : transform().children())
    if (child->gameObject().activeSelf() && child->gameObject().GetComponent<RectTransform>()) ++count;
  return count;
}

glm::vec2 GridLayoutGroup::PreferredSize(float width) const {
  glm::ivec2 grid = GridSize(ActiveChildCount(), {width, 0.0f});
  // Without the test, no cells would give minus one gap.
  auto span = [](int cells, float cell, float gap) {
    return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f;
  };
  return {padding.x + padding.y + span(grid.x, cellSize.x, spacing.x),
          padding.z + padding.w + span(grid.y, cellSize.y, spacing.y)};
}

void GridLayoutGroup::ArrangeChildren(const Rect& ownRect) {
  std::vector<RectTransform*> cells;
  for (Transform* child : transform().children())
    if (child->gameObject().activeSelf())
      if (auto* rect = child->gameObject().GetComponent<RectTransform>()) cells.push_back(rect);
  glm::vec2 size = ownRect.size();
  glm::ivec2 grid = GridSize(static_cast<int>(cells.size()), size);
  // An empty grid has zero columns, which the modulo and division below cannot take.
  if (grid.x == 0) return;

  glm::vec2 required(static_cast<float>(grid.x) * cellSize.x + static_cast<float>(grid.x - 1) * spacing.x,
                     static_cast<float>(grid.y) * cellSize.y + static_cast<float>(grid.y - 1) * spacing.y);
  glm::vec2 align = AnchorFactor(childAlignment);
  float left = padding.x + (size.x - padding.x - padding.y - required.x) * align.x;
  float top = padding.z + (size.y - padding.z - padding.w - required.y) * (1.0f - align.y);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    RectTransform& cell = *cells[i];
    auto column = static_cast<float>(static_cast<int>(i) % grid.x);
    auto row = static_cast<float>(static_cast<int>(i) / grid.x);
    // With both anchors on the parent's top left corner, sizeDelta is the full size and y runs
    // negative downwards. The pivot terms go from the cell's corner to its pivot: at left 0,
    // column 1 of the grid above with pivot 0.5 sits at 110 + 50 = 160.
    cell.anchorMin = cell.anchorMax = glm::vec2(0.0f, 1.0f);
    cell.sizeDelta = cellSize;
    cell.anchoredPosition = {left + column * (cellSize.x + spacing.x) + cellSize.x * cell.pivot.x,
                             -(top + row * (cellSize.y + spacing.y)) - cellSize.y * (1.0f - cell.pivot.y)};
  }
}

}  // namespace tr
