#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/texture.h"

namespace tr {

// PNG files to and from textures (RGBA, rows from the top).
class Png {
 public:
  static std::shared_ptr<Texture> Read(const std::filesystem::path& file, std::string* error = nullptr);
  static bool Write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                    std::string* error = nullptr);
  static bool Write(const std::filesystem::path& file, const Texture& texture, std::string* error = nullptr);
};

}  // namespace tr
