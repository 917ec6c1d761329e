#include "platform/render/number_atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include "stb_truetype.h"
#pragma GCC diagnostic pop

#include "platform/core/asset_database.h"
#include "platform/core/log.h"

namespace tr {
namespace {

std::vector<unsigned char> ReadFont(std::string* error) {
  // Read in one go: a byte at a time costs more than the rest of a headless start-up.
  std::ifstream in(TWINROAD_FONT_FILE, std::ios::binary | std::ios::ate);
  std::vector<unsigned char> bytes;
  if (in) {
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    bytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) bytes.clear();
  }
  if (bytes.empty() && error) *error = std::string("number font missing: ") + TWINROAD_FONT_FILE;
  return bytes;
}

// Glyph coverage of text centred in a cell x cell buffer, as tall as the cell allows.
std::vector<float> RasterizeLabel(const stbtt_fontinfo& font, const std::string& text, int cell) {
  std::vector<float> coverage(static_cast<std::size_t>(cell * cell), 0.0f);
  float scale = stbtt_ScaleForPixelHeight(&font, 0.5f * static_cast<float>(cell));
  // Sums advances and kerning in font units times s, so the width grows in proportion to the scale
  // and one correction is enough to fit the text.
  auto width = [&](float s) {
    float w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&font, text[i], &advance, &bearing);
      w += static_cast<float>(advance) * s;
      if (i + 1 < text.size()) w += static_cast<float>(stbtt_GetCodepointKernAdvance(&font, text[i], text[i + 1])) * s;
    }
    return w;
  };
  float maxWidth = 0.84f * static_cast<float>(cell);
  // A 128 pixel cell leaves 107.52 pixels: text 120 wide is scaled by 0.896, while shorter text
  // keeps its height.
  if (width(scale) > maxWidth) scale *= maxWidth / width(scale);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  // Digits and K, M, B stand on the baseline and reach cap height; centre that band.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBox(&font, '0', &x0, &y0, &x1, &y1);
  float capHeight = static_cast<float>(y1) * scale;
  // The image's y runs down. With a cell of 128 and figures 48 high the baseline is at 88, so they
  // fill rows 40 to 88, with 40 free on both sides.
  float baseline = 0.5f * (static_cast<float>(cell) + capHeight);
  float pen = 0.5f * (static_cast<float>(cell) - width(scale));
  for (std::size_t i = 0; i < text.size(); ++i) {
    int w = 0, h = 0, ox = 0, oy = 0;
    // The fraction of the pen goes into the rasterizer and its whole part into left, so spacing is
    // not rounded to whole pixels. ox and oy lead from the pen on the baseline to the bitmap's top
    // left; oy is negative for parts above the baseline.
    unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(&font, scale, scale, pen - std::floor(pen), 0.0f,
                                                             text[i], &w, &h, &ox, &oy);
    int left = static_cast<int>(std::floor(pen)) + ox;
    int top = static_cast<int>(std::lround(baseline)) + oy;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int cx = left + x, cy = top + y;
        if (cx < 0 || cy < 0 || cx >= cell || cy >= cell) continue;
        float& c = coverage[static_cast<std::size_t>(cy * cell + cx)];
        // Glyph boxes may overlap, and the maximum keeps an empty corner of one from erasing its
        // neighbour.
        c = std::max(c, static_cast<float>(bitmap[y * w + x]) / 255.0f);
      }
    stbtt_FreeBitmap(bitmap, nullptr);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font, text[i], &advance, &bearing);
    pen += static_cast<float>(advance) * scale;
    // Must advance just as width() does, or the text would be off centre.
    if (i + 1 < text.size()) pen += static_cast<float>(stbtt_GetCodepointKernAdvance(&font, text[i], text[i + 1])) * scale;
  }
  return coverage;
}

// The largest of `row` within `reach` pixels to either side, for every pixel of the row.
void SpreadRow(const float* row, int cell, int reach, float* out) {
  for (int x = 0; x < cell; ++x) {
    float best = 0.0f;
    for (int sx = std::max(0, x - reach); sx <= std::min(cell - 1, x + reach); ++sx) best = std::max(best, row[sx]);
    out[x] = best;
  }
}

// White figures with a dark rim, so they read on light and dark cubes alike. The rim is the
// coverage spread over a disc; it is taken row by row (each row of the disc is a span), and
// only around the figures: everywhere else the cell is clear.
void PaintCell(Texture& atlas, glm::ivec2 origin, const std::vector<float>& text, int cell) {
  int rim = std::max(1, cell / 28);
  int top = cell, bottom = -1, left = cell, right = -1;
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x)
      if (text[static_cast<std::size_t>(y * cell + x)] > 0.0f) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x) atlas.SetPixel(origin.x + x, origin.y + y, 255, 255, 255, 0);
  if (bottom < 0) return;
  // Half the width of the disc's row dy, and every row spread by each such half width.
  std::vector<int> reachOf(static_cast<std::size_t>(rim) + 1);
  for (int dy = 0; dy <= rim; ++dy) {
    int reach = 0;
    while ((reach + 1) * (reach + 1) + dy * dy <= rim * rim) ++reach;
    reachOf[static_cast<std::size_t>(dy)] = reach;
  }
  std::vector<float> spread(static_cast<std::size_t>((rim + 1) * cell * cell), 0.0f);
  auto spreadAt = [&](int reach, int y) { return &spread[static_cast<std::size_t>((reach * cell + y) * cell)]; };
  for (int reach = 0; reach <= rim; ++reach)
    for (int y = top; y <= bottom; ++y) SpreadRow(&text[static_cast<std::size_t>(y * cell)], cell, reach, spreadAt(reach, y));
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int y = std::max(0, top - rim); y <= std::min(cell - 1, bottom + rim); ++y)
    for (int x = std::max(0, left - rim); x <= std::min(cell - 1, right + rim); ++x) {
      float outline = 0.0f;
      for (int dy = -rim; dy <= rim; ++dy) {
        int sy = y + dy;
        if (sy < top || sy > bottom) continue;
        outline = std::max(outline, spreadAt(reachOf[static_cast<std::size_t>(std::abs(dy))], sy)[x]);
      }
      float fill = text[static_cast<std::size_t>(y * cell + x)];
      float alpha = std::max(fill, outline * 0.85f);
      float shade = alpha > 0.0f ? (fill + (alpha - fill) * 0.12f) / alpha : 1.0f;
      atlas.SetPixel(origin.x + x, origin.y + y, byte(shade), byte(shade), byte(shade), byte(alpha));
    }
}

}  // namespace

// s counts from 1, row by row. s = 6 gives k = 5, column 1, row 1 and the offset (0.25, 0.75). Row
// 0 has the offset 1, which lies past the texture's edge and relies on repeat wrapping.
glm::vec2 NumberAtlas::CellOffset(int s) {
  int k = s - 1;
  int column = k % kGrid;
  int row = k / kGrid;
  return {0.25f * static_cast<float>(column), 1.0f - 0.25f * static_cast<float>(row)};
}

glm::ivec2 NumberAtlas::CellOrigin(int s, int size) {
  glm::vec2 offset = CellOffset(s);
  // With repeat wrapping the cell spans v in [fract(oy), fract(oy) + 0.25], v up from the bottom.
  float bottom = offset.y - std::floor(offset.y);
  // Turns the cell's bottom, measured upwards, into its top, measured downwards. In a 512 pixel
  // image s = 1 has bottom 0 and starts at (0, 384), the lowest row of the image; s = 6 has bottom
  // 0.75 and starts at (128, 0).
  float topFromTop = 1.0f - (bottom + 0.25f);
  return {static_cast<int>(std::lround(offset.x * static_cast<float>(size))),
          static_cast<int>(std::lround(topFromTop * static_cast<float>(size)))};
}

std::string NumberAtlas::Label(int level) {
  if (level < 0 || level > 62) return "?";
  std::uint64_t value = std::uint64_t{1} << level;
  if (level < kBigFirstLevel) return std::to_string(value);
  const char* units[] = {"K", "M", "B"};
  // Units are steps of 1024, and B takes everything from level 30 up. Level 16 shifts 65536 by 10
  // to "64K", level 20 gives "1M" and level 31 "2B".
  int unit = std::min((level - 10) / 10, 2);
  return std::to_string(value >> (10 * (unit + 1))) + units[unit];
}

namespace {

// Read once per process.
const std::vector<unsigned char>& FontBytes(std::string* error) {
  static std::vector<unsigned char> bytes = ReadFont(error);
  if (bytes.empty() && error && error->empty()) *error = std::string("number font missing: ") + TWINROAD_FONT_FILE;
  return bytes;
}

// An atlas the size Generate makes, painted when it is first drawn or saved.
std::shared_ptr<Texture> LazyAtlas(bool big, int cellSize) {
  auto atlas = std::make_shared<Texture>();
  atlas->width = atlas->height = cellSize * NumberAtlas::kGrid;
  atlas->wrap = TextureWrap::Repeat;
  atlas->SetPixelSource([big, cellSize](Texture& target) {
    std::string error;
    auto made = NumberAtlas::Generate(big, cellSize, &error);
    if (!made) {
      Log::Error("[Render] " + error);
      return;
    }
    target.pixels = std::move(made->pixels);
    target.MarkChanged();
  });
  return atlas;
}

}  // namespace

std::shared_ptr<Texture> NumberAtlas::Generate(bool big, int cellSize, std::string* error) {
  const std::vector<unsigned char>& fontBytes = FontBytes(error);
  stbtt_fontinfo font;
  if (fontBytes.empty() || !stbtt_InitFont(&font, fontBytes.data(), stbtt_GetFontOffsetForIndex(fontBytes.data(), 0))) {
    if (error && error->empty()) *error = std::string("number font unreadable: ") + TWINROAD_FONT_FILE;
    return nullptr;
  }
  int size = cellSize * kGrid;
  auto atlas = std::make_shared<Texture>(size, size);
  atlas->wrap = TextureWrap::Repeat;
  int cells = big ? kGrid * kGrid : kGrid * kGrid - 1;
  for (int s = 1; s <= cells; ++s) {
    int level = big ? s + kBigFirstLevel - 1 : s;
    PaintCell(*atlas, CellOrigin(s, size), RasterizeLabel(font, Label(level), cellSize), cellSize);
  }
  atlas->MarkChanged();
  return atlas;
}

bool NumberAtlas::ProvideAtlases(std::string* error) {
  // Made once per process and painted when first drawn (a headless run never pays for them);
  // a cleared asset database gets the same images again.
  static std::shared_ptr<Texture> base, big;
  if (FontBytes(error).empty()) return false;
  if (!base) base = LazyAtlas(false, 128);
  if (!big) big = LazyAtlas(true, 128);
  base->SetPath("textures/base_numbers");
  big->SetPath("textures/big_numbers");
  AssetDatabase::Provide("textures/base_numbers", base);
  AssetDatabase::Provide("textures/big_numbers", big);
  return true;
}

}  // namespace tr
