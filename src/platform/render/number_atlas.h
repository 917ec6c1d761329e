#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/gfx/texture.h"

namespace tr {

// The number atlases: 4 x 4 cells, the base one for levels 1 to 15 (2 ... 32768), the big one
// for levels 16 to 31 (64K ... 2B). The number of atlas level s sits in the cell that a texture
// scale of 0.25 and the offset CellOffset(s) show on a 0..1 face.
class NumberAtlas {
 public:
  static constexpr int kGrid = 4;
  static constexpr int kBigFirstLevel = 16;

  static glm::vec2 CellOffset(int s);
  // The shown text for a cube level: "2" ... "32768", then "64K", "128K", ..., "1M", ..., "2B".
  static std::string Label(int level);
  // Top-left pixel of the cell of atlas level s in an image of size x size (rows from the top).
  static glm::ivec2 CellOrigin(int s, int size);

  // Renders an atlas from the bold game font; null (with a reason) if the font is missing.
  static std::shared_ptr<Texture> Generate(bool big, int cellSize = 128, std::string* error = nullptr);
  // Provides both as "textures/base_numbers" and "textures/big_numbers", generated when first
  // drawn or saved; false (with a reason) if the font is missing.
  static bool ProvideAtlases(std::string* error = nullptr);
};

}  // namespace tr
