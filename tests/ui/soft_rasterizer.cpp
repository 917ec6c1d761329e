/*
 * Paints UI quads into a texture on the CPU and reads the result back for tests. A caller fills
 * the target, rasterizes a draw list over it, then probes pixels or saves a PNG. Images are stored
 * as RGBA bytes with the top row first, the direction quads use too; only PixelAt counts y from
 * the bottom.
 */
#include "soft_rasterizer.h"

#include <algorithm>
#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace tr::test {

namespace {

// Picks the nearest texel without filtering. The clamp maps uv 1.0 to the last texel instead of
// one past it; the texture must have pixels.
glm::vec4 Texel(const Texture& texture, glm::vec2 uv) {
  int x = std::clamp(static_cast<int>(std::floor(uv.x * static_cast<float>(texture.width))), 0, texture.width - 1);
  int y = std::clamp(static_cast<int>(std::floor(uv.y * static_cast<float>(texture.height))), 0, texture.height - 1);
  const std::uint8_t* p = &texture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width) +
                                           static_cast<std::size_t>(x)) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

}  // namespace

// Channels have to be within 0..1, since they are not clamped before the cast to a byte.
void Fill(Texture& target, glm::vec4 color) {
  for (int y = 0; y < target.height; ++y)
    for (int x = 0; x < target.width; ++x) {
      glm::vec4 c = glm::round(color * 255.0f);
      target.SetPixel(x, y, static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                      static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a));
    }
}

void Rasterize(const UiDrawList& list, Texture& target) {
  // List order is paint order: later quads blend over earlier ones.
  for (const UiQuad& quad : list.quads) {
    glm::vec2 size = quad.max - quad.min;
    if (size.x <= 0.0f || size.y <= 0.0f) continue;
    // A pixel is drawn when its centre lies in [min, max). With x from 10.2 to 12.6 that is pixels
    // 10, 11 and 12, and a quad starting at 12.6 begins at 13, so touching quads never blend a
    // pixel twice.
    int x0 = std::max(0, static_cast<int>(std::ceil(quad.min.x - 0.5f)));
    int x1 = std::min(target.width, static_cast<int>(std::ceil(quad.max.x - 0.5f)));
    int y0 = std::max(0, static_cast<int>(std::ceil(quad.min.y - 0.5f)));
    int y1 = std::min(target.height, static_cast<int>(std::ceil(quad.max.y - 0.5f)));
    if (quad.texture) quad.texture->EnsurePixels();
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        glm::vec2 t = (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f - quad.min) / size;
        glm::vec4 src = quad.color;
        if (quad.texture && !quad.texture->pixels.empty()) {
          glm::vec4 texel = Texel(*quad.texture, quad.uvMin + (quad.uvMax - quad.uvMin) * t);
          // A mask gives only coverage and the quad keeps its own colour; otherwise the texture is
          // tinted by it.
          if (quad.alphaMask)
            src.a *= texel.a;
          else
            src *= texel;
        }
        std::uint8_t* p = &target.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                                          static_cast<std::size_t>(x)) * 4];
        for (int c = 0; c < 3; ++c) {
          float dst = static_cast<float>(p[c]) / 255.0f;
          // Colours are not premultiplied: white at alpha 0.5 over 0.2 gives 0.5 + 0.1 = 0.6.
          float out = src[c] * src.a + dst * (1.0f - src.a);
          p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
        }
        p[3] = 255;
      }
  }
  target.MarkChanged();
}

glm::vec4 PixelAt(const Texture& image, glm::vec2 bottomLeft) {
  int x = static_cast<int>(bottomLeft.x);
  // Flips to the stored row order: in an image 960 high, y = 10 reads row 949. Points outside the
  // image yield the nearest border pixel.
  int y = image.height - 1 - static_cast<int>(bottomLeft.y);
  return Texel(image, {(static_cast<float>(x) + 0.5f) / static_cast<float>(image.width),
                       (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height)});
}

bool WritePng(const Texture& image, const std::string& path) {
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

}  // namespace tr::test
