#pragma once
#include "platform/gfx/texture.h"
#include "platform/ui/graphic.h"

namespace tr {

// Any texture, a render texture included, shown in its rect. `uvRect` is x, y, width, height
// in texture coordinates, rows from the top.
class RawImage : public Graphic {
  TR_COMPONENT(RawImage)
 public:
  AssetRef<Texture> texture;
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  void Describe(FieldVisitor& v) override;
  void SetTexture(std::shared_ptr<Texture> value) { texture = AssetRef<Texture>(std::move(value)); }
  void Populate(UiPainter& painter, const RectTransform& rect) override;
};

}  // namespace tr
