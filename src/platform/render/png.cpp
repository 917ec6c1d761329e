/*
 * Converts between PNG files and RGBA textures through the stb libraries, whose function bodies
 * are compiled here with only the PNG decoder. Failures come back as null or false, with a reason
 * if the caller passed a string for it.
 */
#include "platform/render/png.h"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include "stb_image.h"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace tr {

std::shared_ptr<Texture> Png::Read(const std::filesystem::path& file, std::string* error) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb expand every image to RGBA; channels only receives the file's own count.
  stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!data) {
    if (error) *error = file.string() + ": not a readable PNG (" + stbi_failure_reason() + ")";
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(width, height);
  // The length comes from the texture, so its constructor must size pixels to width * height * 4,
  // exactly what stb allocated.
  std::memcpy(texture->pixels.data(), data, texture->pixels.size());
  stbi_image_free(data);
  return texture;
}

bool Png::Write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                std::string* error) {
  // Widened before multiplying so large sizes don't overflow int. A 2 x 2 image needs 16 bytes;
  // surplus bytes are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    if (error) *error = file.string() + ": no image to write";
    return false;
  }
  if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    if (error) *error = file.string() + ": cannot write the PNG";
    return false;
  }
  return true;
}

bool Png::Write(const std::filesystem::path& file, const Texture& texture, std::string* error) {
  // Lazily painted textures may have no pixels yet, and the size check would then reject them.
  texture.EnsurePixels();
  return Write(file, texture.width, texture.height, texture.pixels, error);
}

}  // namespace tr
