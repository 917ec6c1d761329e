#pragma once
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/sprite.h"

namespace tr {

// SVG sprites are drawn at this many texture pixels per SVG unit (sharp on the largest phones);
// a sliced image of one sets pixelsPerUnit to it.
inline constexpr float kSvgPixelsPerUnit = 2.0f;

// A sprite (or a flat colour without one) filling its rect, or fitted into it keeping the
// sprite's aspect. Sliced, the sprite's corners keep their size and its edges and centre
// stretch (nine-slice): a rounded panel of any size from one small picture.
class Image : public Graphic {
  TR_COMPONENT(Image)
 public:
  enum class Type { Simple, Sliced };

  AssetRef<Sprite> sprite;
  bool preserveAspect = false;
  Type type = Type::Simple;
  // Sliced: the sprite's unstretched edges in its pixels (left, bottom, right, top).
  glm::vec4 border{0.0f};
  // Sprite pixels per canvas unit (2 for a picture drawn at twice the size).
  float pixelsPerUnit = 1.0f;
  bool fillCenter = true;

  void Describe(FieldVisitor& v) override;
  void SetSprite(std::shared_ptr<Sprite> value) { sprite = AssetRef<Sprite>(std::move(value)); }
  void Populate(UiPainter& painter, const RectTransform& rect) override;

 private:
  void PopulateSliced(UiPainter& painter, const RectTransform& rect);
};

// Fits a box of the given aspect into a rect, placed by the pivot.
Rect FitAspect(const Rect& area, glm::vec2 contentSize, glm::vec2 pivot);

}  // namespace tr
