#pragma once
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"

namespace tr {

class Graphic;
class RectTransform;

// On a scroll view's viewport: the cells of its content that lie outside the viewport cost
// next to nothing. Their own pictures are switched off and their children hidden until they
// come back within `margin` (screen pixels) of the viewport; the cells themselves stay, so
// the content's layout does not change.
class ScrollCulling : public Component {
  TR_COMPONENT(ScrollCulling)

 public:
  Ref<RectTransform> content;
  float margin = 120.0f;

  void Describe(FieldVisitor& v) override;
  void LateUpdate() override;
  void OnDisable() override;

  bool IsCulled(const GameObject& cell) const;

 private:
  struct Culled {
    Ref<GameObject> cell;
    std::vector<Ref<Graphic>> graphics;
    std::vector<Ref<GameObject>> children;
  };
  void Cull(GameObject& cell);
  static void Restore(Culled& culled);

  std::unordered_map<const GameObject*, Culled> culled_;
};

}  // namespace tr
