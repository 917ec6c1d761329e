#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace tr {

class Texture;

// What the interface hands the renderer each frame: textured, tinted quads in window pixels
// (origin at the top left, y down), in drawing order. A quad without a texture is a flat colour.
struct UiQuad {
  glm::vec2 min;
  glm::vec2 max;
  glm::vec2 uvMin{0.0f, 0.0f};
  glm::vec2 uvMax{1.0f, 1.0f};
  glm::vec4 color{1.0f};
  std::shared_ptr<Texture> texture;
  bool alphaMask = false;  // glyphs: the texture's alpha shapes a flat colour
};

struct UiDrawList {
  std::vector<UiQuad> quads;
  void Clear() { quads.clear(); }
};

}  // namespace tr
