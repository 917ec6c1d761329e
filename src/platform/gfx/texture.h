#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/asset.h"

namespace tr {

enum class TextureFilter { Linear, Point };
enum class TextureWrap { Repeat, Clamp };

// An image in memory (RGBA, 8 bits a channel, rows from the top). The renderer uploads it and
// uploads it again when its version changes. A render texture has no pixels here: the
// renderer draws into it.
class Texture : public Asset {
  TR_ASSET(Texture)
 public:
  Texture() = default;
  Texture(int width, int height) { Resize(width, height); }

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;
  bool isRenderTarget = false;

  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    MarkChanged();
  }
  void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = a;
  }
  std::uint32_t version() const { return version_; }
  void MarkChanged() { ++version_; }

  // Pixels made when first needed (drawn or saved), not when loaded: a run that draws nothing
  // never pays for them. The size is set beforehand; readers of `pixels` call EnsurePixels.
  void SetPixelSource(std::function<void(Texture&)> source) { source_ = std::move(source); }
  void EnsurePixels() const {
    if (!source_) return;
    auto source = std::move(source_);
    source_ = nullptr;
    source(const_cast<Texture&>(*this));
  }

 private:
  std::uint32_t version_ = 0;
  mutable std::function<void(Texture&)> source_;
};

}  // namespace tr
