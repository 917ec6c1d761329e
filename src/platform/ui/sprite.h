#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/asset.h"
#include "platform/gfx/texture.h"

namespace tr {

// A region of a texture shown by an image. `rect` is x, y, width, height in the texture's
// pixels with the lower-left pixel at (0, 0), y going up (whatever the row order in memory);
// a zero size means the whole texture. `pivot` is the sprite's own origin as a fraction of its
// rect from its lower-left corner, (0.5, 0.5) by default.
class Sprite : public Asset {
  TR_ASSET(Sprite)
 public:
  AssetRef<Texture> texture;
  glm::vec4 rect{0.0f};
  glm::vec2 pivot{0.5f, 0.5f};

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec4 rect,
                                        glm::vec2 pivot = glm::vec2(0.5f));
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

  void Describe(FieldVisitor& v) override;
  bool OnLoaded(std::string* error) override;

  glm::vec2 size() const;
  // The pivot in pixels from the rect's lower-left corner.
  glm::vec2 pivotPixels() const { return pivot * size(); }
  // Texture coordinates of the rect's top-left (min) and bottom-right (max) corners, with
  // v = 0 at the texture's top row: what the interface painter draws with.
  glm::vec2 uvMin() const;
  glm::vec2 uvMax() const;
};

}  // namespace tr
