#pragma once
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/sprite.h"

namespace tr {

// A sprite (or a flat colour without one) filling its rect, or fitted into it keeping the
// sprite's aspect.
class Image : public Graphic {
  TR_COMPONENT(Image)
 public:
  AssetRef<Sprite> sprite;
  bool preserveAspect = false;

  void Describe(FieldVisitor& v) override;
  void SetSprite(std::shared_ptr<Sprite> value) { sprite = AssetRef<Sprite>(std::move(value)); }
  void Populate(UiPainter& painter, const RectTransform& rect) override;
};

// Fits a box of the given aspect into a rect, placed by the pivot.
Rect FitAspect(const Rect& area, glm::vec2 contentSize, glm::vec2 pivot);

}  // namespace tr
