#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/asset.h"
#include "platform/gfx/texture.h"

namespace tr {

// A region of a texture shown by an image. `rect` is x, y, width, height in the texture's
// pixels, rows from the top; a zero size means the whole texture.
class Sprite : public Asset {
  TR_ASSET(Sprite)
 public:
  AssetRef<Texture> texture;
  glm::vec4 rect{0.0f};

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec4 rect);
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

  void Describe(FieldVisitor& v) override;
  bool OnLoaded(std::string* error) override;

  glm::vec2 size() const;
  glm::vec2 uvMin() const;
  glm::vec2 uvMax() const;
};

}  // namespace tr
