#pragma once
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

class GridLayoutGroup;
class RectTransform;

// On a scroll view's viewport whose content is a grid: the rows of cells farther than `margin`
// screen pixels from the viewport are switched off, so they cost nothing, and the grid's top and
// bottom padding grows by the rows left out, so the cells shown keep their places and the
// content its height. A grid of a fixed number of rows is left as it is.
class ScrollCulling : public Component {
  TR_COMPONENT(ScrollCulling)

 public:
  Ref<RectTransform> content;
  float margin = 120.0f;

  void Describe(FieldVisitor& v) override;
  void LateUpdate() override;
  void OnDisable() override;

  bool IsCulled(const GameObject& cell) const { return culled_.contains(&cell); }

 private:
  // The rows to keep for `rows` rows of `pitch` canvas units, from the last layout.
  glm::ivec2 RowsInView(int rows, float pitch) const;
  void Restore();

  std::unordered_set<const GameObject*> culled_;
  std::vector<GameObject*> cells_;
  std::vector<const GameObject*> present_;  // sorted
  glm::vec4 basePadding_{0.0f};
  bool padded_ = false;
};

}  // namespace tr
