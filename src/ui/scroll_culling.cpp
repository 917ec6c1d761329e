#include "ui/scroll_culling.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace tr {

void ScrollCulling::Describe(FieldVisitor& v) {
  Field(v, "content", content);
  Field(v, "margin", margin);
}

glm::ivec2 ScrollCulling::RowsInView(int rows, float pitch) const {
  auto* viewport = GetComponent<RectTransform>();
  const Rect& box = content->screenRect();
  const float units = content->localRect().size().y;
  if (!viewport || units <= 0.0f || box.size().y <= 0.0f) return {0, rows - 1};
  const float perUnit = box.size().y / units;  // screen pixels per canvas unit
  const Rect& view = viewport->screenRect();
  // From the top of the first row down to the viewport's top and bottom edges, in canvas units.
  const float top = (box.max.y - view.max.y - margin) / perUnit - basePadding_.z;
  const float bottom = (box.max.y - view.min.y + margin) / perUnit - basePadding_.z;
  int first = std::clamp(static_cast<int>(std::floor(top / pitch)), 0, rows - 1);
  int last = std::clamp(static_cast<int>(std::floor(bottom / pitch)), first, rows - 1);
  // A last row alone may be short of cells, and the grid would centre it as a narrower grid.
  if (first == last && first == rows - 1 && rows > 1) --first;
  return {first, last};
}

// Positions are those of the last layout: a row moves into view one frame before it is drawn
// there, which the margin covers.
void ScrollCulling::LateUpdate() {
  if (!content) return;
  auto* grid = content->GetComponent<GridLayoutGroup>();
  if (!grid || grid->constraint == GridLayoutGroup::Constraint::FixedRowCount) return;
  if (!padded_) {
    basePadding_ = grid->padding;
    padded_ = true;
  }
  // Kept between frames, so that a frame with the menu open allocates nothing.
  cells_.clear();
  present_.clear();
  for (Transform* child : content->transform().children()) {
    GameObject& cell = child->gameObject();
    if ((cell.activeSelf() || IsCulled(cell)) && cell.GetComponent<RectTransform>()) {
      cells_.push_back(&cell);
      present_.push_back(&cell);
    }
  }
  std::sort(present_.begin(), present_.end());
  std::erase_if(culled_, [&](const GameObject* cell) {  // taken away since
    return !std::binary_search(present_.begin(), present_.end(), cell);
  });
  if (cells_.empty()) return;

  const glm::ivec2 grid2 = grid->GridSize(static_cast<int>(cells_.size()), content->localRect().size());
  const int columns = std::max(1, grid2.x);
  const int rows = std::max(1, grid2.y);
  const float pitch = grid->cellSize.y + grid->spacing.y;
  if (pitch <= 0.0f) return;
  const glm::ivec2 keep = RowsInView(rows, pitch);

  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const int row = static_cast<int>(i) / columns;
    const bool shown = row >= keep.x && row <= keep.y;
    GameObject& cell = *cells_[i];
    if (shown && IsCulled(cell)) {
      culled_.erase(&cell);
      cell.SetActive(true);
    } else if (!shown && cell.activeSelf()) {
      culled_.insert(&cell);
      cell.SetActive(false);
    }
  }
  grid->padding.z = basePadding_.z + static_cast<float>(keep.x) * pitch;
  grid->padding.w = basePadding_.w + static_cast<float>(rows - 1 - keep.y) * pitch;
}

void ScrollCulling::OnDisable() { Restore(); }

void ScrollCulling::Restore() {
  if (content) {
    for (Transform* child : content->transform().children())
      if (IsCulled(child->gameObject())) child->gameObject().SetActive(true);
    if (auto* grid = content->GetComponent<GridLayoutGroup>(); grid && padded_) grid->padding = basePadding_;
  }
  culled_.clear();
  padded_ = false;
}

}  // namespace tr
