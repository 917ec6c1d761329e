/*
 * Describes a rectangular part of a texture and converts it to texture coordinates. A sprite is
 * either built in code by Create or filled through its fields and then checked by OnLoaded, which
 * also replaces an empty rect with the whole texture. The rect counts y upwards while the
 * coordinates count v downwards, so uvMin and uvMax flip it.
 */
#include "platform/ui/sprite.h"

#include <cmath>

#include "platform/core/field_visitor.h"

namespace tr {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec2 pivot) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = AssetRef<Texture>(std::move(texture));
  sprite->rect = rect;
  sprite->pivot = pivot;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
  // Read before the pointer is moved on; the texture must not be null.
  glm::vec4 whole(0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height));
  return Create(std::move(texture), whole);
}

void Sprite::Describe(FieldVisitor& v) {
  Field(v, "texture", texture);
  Field(v, "rect", rect);
  Field(v, "pivot", pivot);
}

bool Sprite::OnLoaded(std::string* error) {
  if (!texture) {
    if (error) *error = "a sprite needs a texture";
    return false;
  }
  if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) {
    if (error) *error = "the sprite's pivot must be a pair of numbers";
    return false;
  }
  // This comes before the bounds check, so an empty rect is replaced whatever its x and y.
  if (rect.z <= 0.0f || rect.w <= 0.0f) {
    rect = {0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return true;
  }
  if (rect.x < 0.0f || rect.y < 0.0f || rect.x + rect.z > static_cast<float>(texture->width) ||
      rect.y + rect.w > static_cast<float>(texture->height)) {
    if (error) *error = "the sprite's rect lies outside its texture";
    return false;
  }
  return true;
}

glm::vec2 Sprite::size() const { return {rect.z, rect.w}; }

glm::vec2 Sprite::uvMin() const {
  if (!texture || texture->width == 0 || texture->height == 0) return glm::vec2(0.0f);
  const glm::vec2 pixels(static_cast<float>(texture->width), static_cast<float>(texture->height));
  // In a texture 100 high, a rect at y 10 with height 30 runs from v = 0.6 here to 0.9 in uvMax.
  return {rect.x / pixels.x, (pixels.y - rect.y - rect.w) / pixels.y};
}

glm::vec2 Sprite::uvMax() const {
  if (!texture || texture->width == 0 || texture->height == 0) return glm::vec2(1.0f);
  const glm::vec2 pixels(static_cast<float>(texture->width), static_cast<float>(texture->height));
  return {(rect.x + rect.z) / pixels.x, (pixels.y - rect.y) / pixels.y};
}

}  // namespace tr
