/*
 * Reads TrueType files through stb_truetype, scales their metrics to a requested size and draws
 * glyphs on demand into one atlas texture per font. A glyph request looks in the cache first; on a
 * miss it measures the glyph, finds it a place on a shelf, copies its coverage into the atlas and
 * caches the result. The cache and the atlas must be cleared together, since cached texture
 * coordinates point at atlas pixels.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/core/field_visitor.h"
#include "platform/core/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuseless-cast"
#endif
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace tr {

namespace {
constexpr int kAtlasSize = 1024;
// Clear pixels kept between glyphs, so that filtered sampling at one glyph's edge does not pick up
// its neighbour.
constexpr int kPadding = 1;
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype";
}  // namespace

// stb_truetype keeps a pointer to the font bytes and does not copy them, so `bytes` must stay
// unchanged for as long as `info` is used.
struct Font::Data {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

// The atlas's pixels are made with its first glyph: a font that draws nothing (the type
// registry's sample, a tool) never pays for its few megabytes.
Font::Font() : data_(std::make_unique<Data>()), atlas_(std::make_shared<Texture>()), shelfX_(kPadding), shelfY_(kPadding) {
  atlas_->width = kAtlasSize;
  atlas_->height = kAtlasSize;
  atlas_->wrap = TextureWrap::Clamp;
  atlas_->SetPixelSource(FillClear);
}

// Defined here because destroying the owned Data needs its full type, which only this file has.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
  auto font = std::make_shared<Font>();
  if (!font->ReadFile(file, error)) return nullptr;
  return font;
}

bool Font::ReadFile(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open the font " + path.string();
    return false;
  }
  in.seekg(0, std::ios::end);
  std::streamoff length = in.tellg();
  in.seekg(0, std::ios::beg);
  // A failed tellg gives -1, which becomes an empty buffer and ends in the "not a TrueType font"
  // error below.
  data_->bytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  in.read(reinterpret_cast<char*>(data_->bytes.data()), static_cast<std::streamsize>(data_->bytes.size()));
  // A short read also empties the buffer, so a partly read font is refused rather than parsed.
  if (!in) data_->bytes.clear();
  const unsigned char* bytes = data_->bytes.data();
  int offset = data_->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || !stbtt_InitFont(&data_->info, bytes, offset)) {
    if (error) *error = "not a TrueType font: " + path.string();
    return false;
  }
  return true;
}

void Font::Describe(FieldVisitor& v) { Field(v, "file", file); }

// The name stays inside the system's font folder: an asset cannot make the game read other files.
bool Font::OnLoaded(std::string* error) {
  std::filesystem::path name(file);
  // An absolute name must be refused, because joining it to the folder with / would discard the
  // folder.
  bool inside = !file.empty() && name.is_relative();
  // Compares whole path parts: "dejavu/../x.ttf" is refused, while a name such as "a..b.ttf"
  // passes.
  for (const auto& part : name)
    if (part == "..") inside = false;
  if (!inside) {
    if (error) *error = "a font names a file under " + std::string(kSystemFonts) + " (got \"" + file + "\")";
    return false;
  }
  return ReadFile(std::filesystem::path(kSystemFonts) / name, error);
}

std::shared_ptr<Font> Font::Default(bool bold) {
  static std::shared_ptr<Font> fonts[2];
  // Kept apart from the pointers so that a failed load is logged once and not retried; later calls
  // then return null, which callers must expect.
  static bool tried[2] = {false, false};
  int i = bold ? 1 : 0;
  if (!tried[i]) {
    tried[i] = true;
    std::string error;
    fonts[i] = Load(bold ? kDejaVuBold : kDejaVu, &error);
    if (!fonts[i]) Log::Error("[UI] " + error);
  }
  return fonts[i];
}

Font::LineMetrics Font::Metrics(float size) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&data_->info, &ascent, &descent, &gap);
  float s = data_->Scale(size);
  // Font units put the descent below the baseline as a negative number, so it is negated into a
  // distance. At size 32 with 2048 units per em the scale is 1/64: a descent of -480 becomes 7.5.
  return {static_cast<float>(ascent) * s, static_cast<float>(-descent) * s, static_cast<float>(gap) * s};
}

float Font::Advance(char32_t codepoint, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&data_->info, static_cast<int>(codepoint), &advance, &bearing);
  return static_cast<float>(advance) * data_->Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  int kern = stbtt_GetCodepointKernAdvance(&data_->info, static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(kern) * data_->Scale(size);
}

// The reference is good only until a later call finds the atlas full and clears the cache, so copy
// what must last longer.
const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
  auto key = std::make_pair(codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  float scale = data_->Scale(static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int cp = static_cast<int>(codepoint);
  stbtt_GetCodepointBitmapBox(&data_->info, cp, scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  Glyph glyph;
  glyph.offset = {static_cast<float>(x0), static_cast<float>(y0)};
  glyph.size = {static_cast<float>(w), static_cast<float>(h)};
  int ax = 0, ay = 0;
  // A glyph with nothing to draw, such as a space, takes no atlas room but is still cached.
  if (w > 0 && h > 0) {
    if (!Pack(w, h, ax, ay)) {
      // A full atlas starts over; glyphs of this frame come back next frame.
      Log::Info("[UI] The glyph atlas is full; it is rebuilt");
      ClearAtlas();
      glyphs_.clear();
      // Failing on an empty atlas means the glyph itself is too big. Caching a default glyph keeps
      // the next request for it from wiping the atlas again.
      if (!Pack(w, h, ax, ay)) return glyphs_[key] = Glyph{};
    }
    atlas_->EnsurePixels();
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbtt_MakeCodepointBitmap(&data_->info, bitmap.data(), w, h, w, scale, scale, cp);
    // Coverage goes into alpha over plain white, the same white as the cleared background, so
    // filtered edges fade without a dark fringe.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        atlas_->SetPixel(ax + x, ay + y, 255, 255, 255, bitmap[static_cast<std::size_t>(y * w + x)]);
    atlas_->MarkChanged();
    float size = static_cast<float>(kAtlasSize);
    glyph.uvMin = {static_cast<float>(ax) / size, static_cast<float>(ay) / size};
    glyph.uvMax = {static_cast<float>(ax + w) / size, static_cast<float>(ay + h) / size};
  }
  return glyphs_[key] = glyph;
}

// Fills shelves from left to right, each as tall as its tallest glyph. With the shelf at y 1, 30
// high and filled to x 1010, a glyph 20 wide would need 1031 of 1024 pixels, so it starts a new
// shelf at y 32. On failure x and y are left alone.
bool Font::Pack(int w, int h, int& x, int& y) {
  if (w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize) return false;
  if (shelfX_ + w + kPadding > kAtlasSize) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = kPadding;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPadding > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

void Font::FillClear(Texture& atlas) {
  // White, fully transparent. The atlas is a few megabytes: one pixel is written, then the
  // filled part is copied onto the rest, doubling each time, at the speed of a memory copy.
  static constexpr std::uint8_t kClear[4] = {255, 255, 255, 0};
  std::vector<std::uint8_t>& pixels = atlas.pixels;
  pixels.resize(static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height) * 4);
  if (pixels.size() < sizeof kClear) return;
  std::memcpy(pixels.data(), kClear, sizeof kClear);
  // Source and destination do not overlap, since at most `filled` bytes are copied to the place
  // right after them. The 4 MiB atlas takes 20 copies from the first 4 bytes; the min trims the
  // last copy when the size is not a power of two.
  for (std::size_t filled = sizeof kClear; filled < pixels.size(); filled *= 2)
    std::memcpy(pixels.data() + filled, pixels.data(), std::min(filled, pixels.size() - filled));
}

// Resets the picture and the shelves only; the caller must drop the cached glyphs too, or they
// would show wiped or reused pixels.
void Font::ClearAtlas() {
  atlas_->EnsurePixels();
  FillClear(*atlas_);
  atlas_->MarkChanged();
  shelfX_ = kPadding;
  shelfY_ = kPadding;
  shelfHeight_ = 0;
}

}  // namespace tr
