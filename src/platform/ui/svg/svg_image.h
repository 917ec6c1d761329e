#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/texture.h"

namespace tr {

// Rasterises SVG pictures into textures (straight RGBA, rows from the top).
class SvgImage {
 public:
  // The picture at `scale` texture pixels per SVG unit; null with a reason on bad data.
  static std::shared_ptr<Texture> RasterizeData(std::string_view svg, float scale, std::string* error);
  // Reads and checks the file now (size, errors) and draws it when its pixels are first needed.
  static std::shared_ptr<Texture> RasterizeLater(const std::filesystem::path& file, float scale, std::string* error);
};

}  // namespace tr
