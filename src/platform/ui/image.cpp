/*
 * Turns a sprite, or a plain colour, into quads for the painter, in screen pixels from the last
 * layout. Populate chooses between a flat rect, one textured quad and the nine pieces of
 * PopulateSliced. Screen y runs up while texture v runs down, so the sliced path pairs its rows in
 * reverse.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/field_visitor.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_painter.h"

namespace tr {

void Image::Describe(FieldVisitor& v) {
  Graphic::Describe(v);
  Field(v, "sprite", sprite);
  Field(v, "preserveAspect", preserveAspect);
  Field(v, "imageType", type);  // "type" names the component in asset files
  Field(v, "border", border);
  Field(v, "pixelsPerUnit", pixelsPerUnit);
  Field(v, "fillCenter", fillCenter);
}

Rect FitAspect(const Rect& area, glm::vec2 contentSize, glm::vec2 pivot) {
  glm::vec2 size = area.size();
  if (contentSize.x <= 0.0f || contentSize.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return area;
  float contentAspect = contentSize.x / contentSize.y;
  glm::vec2 fitted = size;
  if (size.x / size.y > contentAspect)
    fitted.x = size.y * contentAspect;
  else
    fitted.y = size.x / contentAspect;
  // The pivot shares out the spare space: a square picture in a 200 by 100 area becomes 100 by
  // 100, and pivot x 0.5 leaves 50 on each side.
  glm::vec2 min = area.min + (size - fitted) * pivot;
  return {min, min + fitted};
}

void Image::Populate(UiPainter& painter, const RectTransform& rect) {
  if (!sprite || !sprite->texture) {
    painter.Add(rect.screenRect(), drawnColor());
    return;
  }
  // A sliced image without borders is drawn as a simple one, and only there does preserveAspect
  // count.
  if (type == Type::Sliced && border != glm::vec4(0.0f)) {
    PopulateSliced(painter, rect);
    return;
  }
  Rect area = preserveAspect ? FitAspect(rect.screenRect(), sprite->size(), rect.pivot) : rect.screenRect();
  painter.Add(area, drawnColor(), sprite->texture.Shared(), sprite->uvMin(), sprite->uvMax());
}

}  // namespace tr

namespace tr {

void Image::PopulateSliced(UiPainter& painter, const RectTransform& rect) {
  const Rect& area = rect.screenRect();
  // A border of 24 at pixelsPerUnit 2 and screen scale 3 covers 24 * 3 / 2 = 36 screen pixels.
  glm::vec2 scale = rect.screenScale() / std::max(pixelsPerUnit, 0.0001f);
  // Screen pixels of each edge; edges that do not fit shrink together.
  glm::vec2 low(border.x * scale.x, border.y * scale.y);
  glm::vec2 high(border.z * scale.x, border.w * scale.y);
  glm::vec2 size = area.size();
  for (int axis = 0; axis < 2; ++axis) {
    // The sum is taken before either edge changes, so both shrink by one ratio: 30 and 10 in 20
    // pixels become 15 and 5, leaving no centre.
    float sum = low[axis] + high[axis];
    if (sum > size[axis] && sum > 0.0f) {
      low[axis] *= size[axis] / sum;
      high[axis] *= size[axis] / sum;
    }
  }
  float xs[4] = {area.min.x, area.min.x + low.x, area.max.x - high.x, area.max.x};
  float ys[4] = {area.min.y, area.min.y + low.y, area.max.y - high.y, area.max.y};

  // Texture coordinates run from the top left; the sprite's rect is in its texture's pixels.
  glm::vec2 uvMin = sprite->uvMin(), uvMax = sprite->uvMax();
  const Texture& texture = *sprite->texture;
  glm::vec2 texel(1.0f / static_cast<float>(std::max(texture.width, 1)),
                  1.0f / static_cast<float>(std::max(texture.height, 1)));
  // The cuts in the texture use the unshrunk border, so squeezed corners still show their whole
  // picture.
  float us[4] = {uvMin.x, uvMin.x + border.x * texel.x, uvMax.x - border.z * texel.x, uvMax.x};
  float vs[4] = {uvMax.y, uvMax.y - border.y * texel.y, uvMin.y + border.w * texel.y, uvMin.y};  // bottom up

  auto shared = sprite->texture.Shared();
  glm::vec4 tinted = drawnColor();
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !fillCenter) continue;
      Rect piece{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
      // Drops pieces with no area, such as those of a zero border or a squeezed-out centre.
      if (piece.max.x - piece.min.x <= 0.0f || piece.max.y - piece.min.y <= 0.0f) continue;
      // vs falls as row rises, so row + 1 gives the smaller v, the top of the piece.
      painter.Add(piece, tinted, shared, {us[column], vs[row + 1]}, {us[column + 1], vs[row]});
    }
}

}  // namespace tr
