/*
 * Paints a level report as seen from above and writes it as a PNG. The bounds of the road, centre
 * line and things set the scale, a View maps world positions to pixels, and a Canvas blends the
 * shapes in software. Drawing order is the layering: road, centre line, things, cubes, finish,
 * then title, each over what came before.
 */
#include "level_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/asset_database.h"
#include "platform/math/rotation.h"
#include "platform/render/number_atlas.h"
#include "platform/render/png.h"
#include "platform/ui/font.h"
#include "run/color_scheme.h"

namespace tr {
namespace {

using Rgba = std::array<float, 4>;

// Channels run from 0 to 1, and the fourth is the opacity Blend uses: kZone at 0.45 lets the road
// show through.
const Rgba kBackground{0.12f, 0.15f, 0.22f, 1};
const Rgba kRoad{0.72f, 0.74f, 0.78f, 1};
const Rgba kCentre{0.9f, 0.92f, 0.95f, 1};
const Rgba kRamp{0.98f, 0.62f, 0.25f, 1};
const Rgba kZone{0.55f, 0.45f, 1.0f, 0.45f};
const Rgba kSpike{0.9f, 0.15f, 0.2f, 1};
const Rgba kPusher{0.95f, 0.5f, 0.1f, 1};
const Rgba kGate{0.35f, 0.8f, 1.0f, 1};
const Rgba kChangerUp{0.3f, 0.9f, 0.45f, 0.8f};
const Rgba kChangerDown{0.95f, 0.3f, 0.3f, 0.8f};
const Rgba kText{1, 1, 1, 1};
const Rgba kShadow{0, 0, 0, 0.85f};

// An RGBA picture with the few shapes a map needs, blended over what is there.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), kBackground) {}

  // Shapes and text all end here, and pixels outside the picture are dropped, so callers need not
  // clip. Coverage scales the opacity: a glyph alpha of 0.5 with kShadow's 0.85 mixes in 0.425 of
  // the colour.
  void Blend(int x, int y, const Rgba& c, float coverage = 1) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& p = pixels_[static_cast<std::size_t>(y * width_ + x)];
    const float a = c[3] * coverage;
    for (int i = 0; i < 3; ++i) p[i] = p[i] * (1 - a) + c[i] * a;
  }

  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const Rgba& color) {
    // Twice the signed area, its sign depending on which way the corners run. Dividing the weights
    // by it makes them positive inside for either direction, and near-zero slivers are left out
    // before that division.
    const float area = Cross(b - a, c - a);
    if (std::fabs(area) < 1e-6f) return;
    // The bounding box is cut to the canvas; for a triangle wholly outside, a start passes its end
    // and the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        // The test is made at the pixel's centre: (3.5, 7.5) for pixel (3, 7).
        const glm::vec2 p(x + 0.5f, y + 0.5f);
        const float w0 = Cross(b - a, p - a) / area, w1 = Cross(c - b, p - b) / area, w2 = Cross(a - c, p - c) / area;
        if (w0 >= 0 && w1 >= 0 && w2 >= 0) Blend(x, y, color);
      }
  }

  // The split runs from q[0] to q[2], so the corners must follow the outline in order and the
  // shape must be convex.
  void Quad(const std::array<glm::vec2, 4>& q, const Rgba& color) {
    Triangle(q[0], q[1], q[2], color);
    Triangle(q[0], q[2], q[3], color);
  }

  void Line(glm::vec2 a, glm::vec2 b, float width, const Rgba& color) {
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    if (length < 1e-4f) return;
    // The direction turned a quarter and scaled to half the width: a line of width 4 reaches 2
    // pixels to each side. The length check above keeps this from dividing by zero.
    const glm::vec2 n = glm::vec2(-d.y, d.x) / length * (width * 0.5f);
    Quad({a - n, b - n, b + n, a + n}, color);
  }

  // Text with its top left at (x, y), with a one-pixel shadow.
  void Text(Font& font, const std::string& text, float x, float y, int pixelSize, const Rgba& color) {
    // The shadow pass comes first so that the text lies over it.
    for (const auto& [dx, dy, c] : {std::tuple{1.0f, 1.0f, kShadow}, std::tuple{0.0f, 0.0f, color}}) {
      float pen = x + dx;
      // Glyph offsets are taken from the baseline, so the ascent leads down to it from the top of
      // the text.
      const float baseline = y + dy + font.Metrics(static_cast<float>(pixelSize)).ascent;
      for (char ch : text) {
        const Font::Glyph& glyph = font.GetGlyph(static_cast<unsigned char>(ch), pixelSize);
        const Texture& atlas = *font.atlas();
        const int u0 = static_cast<int>(glyph.uvMin.x * atlas.width), v0 = static_cast<int>(glyph.uvMin.y * atlas.height);
        for (int gy = 0; gy < static_cast<int>(glyph.size.y); ++gy)
          for (int gx = 0; gx < static_cast<int>(glyph.size.x); ++gx) {
            // The glyph's shape is read from the fourth byte of each texel: four bytes a texel,
            // rows one after another, plus 3.
            const std::size_t i = (static_cast<std::size_t>(v0 + gy) * static_cast<std::size_t>(atlas.width) +
                                   static_cast<std::size_t>(u0 + gx)) * 4 + 3;
            const float alpha = atlas.pixels[i] / 255.0f;
            if (alpha > 0)
              Blend(static_cast<int>(pen + glyph.offset.x) + gx, static_cast<int>(baseline + glyph.offset.y) + gy, c, alpha);
          }
        pen += font.Advance(static_cast<unsigned char>(ch), static_cast<float>(pixelSize));
      }
    }
  }

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (const Rgba& p : pixels_) {
      // Adding 0.5 rounds to the nearest byte instead of cutting: 0.5 becomes 128. The fourth byte
      // is fixed at 255, so the picture is opaque whatever was blended into it.
      for (int i = 0; i < 3; ++i) bytes.push_back(static_cast<std::uint8_t>(std::clamp(p[i], 0.0f, 1.0f) * 255.0f + 0.5f));
      bytes.push_back(255);
    }
    return bytes;
  }

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  static float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

// World x/z to pixels: +z runs up the picture.
struct View {
  // Pixel (left, top) is where minX and maxZ land. With maxZ 100, scale 4 and top 44, a z of 90
  // lands at y 84.
  float minX, maxZ, scale, left, top;
  glm::vec2 operator()(const glm::vec3& p) const { return {left + (p.x - minX) * scale, top + (maxZ - p.z) * scale}; }
};

// Corners follow the outline, as Quad needs. The thing's own right and forward axes turn the
// rectangle with it, and across and along are world lengths.
std::array<glm::vec2, 4> Footprint(const View& view, const RoadThing& thing, float across, float along) {
  const glm::vec3 r = thing.right * (across * 0.5f), f = thing.forward * (along * 0.5f), c = thing.position;
  return {view(c - r - f), view(c + r - f), view(c + r + f), view(c - r + f)};
}

Rgba CubeColor(const ColorScheme* scheme, int level) {
  // Without a scheme cubes are plain yellow. Otherwise the level is clamped to the templates: with
  // 12 of them, level 15 takes the colour of index 11.
  if (scheme == nullptr || scheme->templates.empty()) return {0.9f, 0.9f, 0.3f, 1};
  const glm::vec4 c = scheme->GetTemplate(std::clamp(level, 0, static_cast<int>(scheme->templates.size()) - 1)).color;
  return {c.r, c.g, c.b, 1};
}

}  // namespace

bool DrawLevelMap(const LevelReport& report, const std::filesystem::path& file, std::string* error) {
  // The box starts inside out, so the first point sets both corners.
  glm::vec2 lo(1e9f), hi(-1e9f);
  auto extend = [&](const glm::vec3& p) {
    lo = glm::min(lo, glm::vec2(p.x, p.z));
    hi = glm::max(hi, glm::vec2(p.x, p.z));
  };
  for (const glm::vec3& p : report.roadTriangles) extend(p);
  for (const glm::vec3& p : report.centreLine) extend(p);
  for (const RoadThing& thing : report.things) extend(thing.position);
  // Besides leaving a margin, this makes the size at least 10 each way even for a single point, so
  // the divisions below never meet zero there.
  lo -= glm::vec2(5);
  hi += glm::vec2(5);
  const glm::vec2 size = hi - lo;
  // Aims at 3200 pixels high and 1600 wide: 500 by 20 units gives 6.4 pixels a unit. The lower
  // limit wins over the target, so 2000 units would need 1.6, get 2 and come out 4000 pixels high.
  const float scale = std::clamp(std::min(3200.0f / size.y, 1600.0f / size.x), 2.0f, 12.0f);
  constexpr float kHeader = 44;
  const int width = std::max(520, static_cast<int>(size.x * scale) + 1);
  const int height = static_cast<int>(size.y * scale + kHeader) + 1;
  // A map narrower than the 520 pixel minimum is centred: at 240 pixels wide, left is 140.
  const View view{lo.x, hi.y, scale, (width - size.x * scale) * 0.5f, kHeader};
  Canvas canvas(width, height);

  // Three points make a triangle. Writing the test as i + 2 < size keeps an empty list from
  // wrapping the unsigned size below zero.
  for (std::size_t i = 0; i + 2 < report.roadTriangles.size(); i += 3)
    canvas.Triangle(view(report.roadTriangles[i]), view(report.roadTriangles[i + 1]), view(report.roadTriangles[i + 2]), kRoad);
  // Points come in pairs, each a separate segment and not a link in a chain, hence the step of 2.
  for (std::size_t i = 0; i + 1 < report.centreLine.size(); i += 2)
    canvas.Line(view(report.centreLine[i]), view(report.centreLine[i + 1]), 1, kCentre);

  std::shared_ptr<Font> font = Font::Default(true);
  std::shared_ptr<ColorScheme> scheme = AssetDatabase::Load<ColorScheme>("schemes/cube_scheme.json");
  // Markers measured in units stop shrinking at 4 pixels a unit, while footprints keep to the
  // map's true scale.
  const float unit = std::max(scale, 4.0f);
  for (const RoadThing& thing : report.things) {
    const glm::vec2 at = view(thing.position);
    if (thing.kind == "ramp") {
      canvas.Quad(Footprint(view, thing, thing.footprint.x, thing.footprint.y), kRamp);
    } else if (thing.kind == "zone") {
      canvas.Quad(Footprint(view, thing, thing.footprint.x, thing.footprint.y), kZone);
    } else if (thing.kind == "spike") {
      const float r = unit * 0.6f;
      canvas.Quad({at + glm::vec2(0, -r), at + glm::vec2(r, 0), at + glm::vec2(0, r), at + glm::vec2(-r, 0)}, kSpike);
    } else if (thing.kind == "pusher") {
      canvas.Quad(Footprint(view, thing, 2.6f, 1.0f), kPusher);
    } else if (thing.kind == "changer") {
      canvas.Quad(Footprint(view, thing, 2.4f, 0.6f), thing.level >= 0 ? kChangerUp : kChangerDown);
      // to_string brings its own minus sign, so only zero and above get a sign here.
      if (font) canvas.Text(*font, (thing.level >= 0 ? "+" : "") + std::to_string(thing.level), at.x + unit * 1.4f, at.y - 7, 12, kText);
    } else if (thing.kind == "helper" || thing.kind == "bonusGate") {
      canvas.Quad(Footprint(view, thing, 6.0f, 0.5f), kGate);
      if (font) canvas.Text(*font, "<" + std::to_string(thing.level), at.x + unit * 3.2f, at.y - 7, 12, kGate);
    } else if (thing.kind == "bonus") {
      canvas.Quad(Footprint(view, thing, 1.2f, 1.2f), kGate);
    }
  }
  // Cubes get a second pass so that no gate, zone or ramp covers them.
  for (const RoadThing& thing : report.things) {
    if (thing.kind != "cube") continue;
    const glm::vec2 at = view(thing.position);
    const float half = std::max(unit * 0.5f, 3.0f);
    canvas.Quad({at + glm::vec2(-half, -half), at + glm::vec2(half, -half), at + glm::vec2(half, half), at + glm::vec2(-half, half)},
                CubeColor(scheme.get(), thing.level));
    if (!font) continue;
    // A pair's left cube is labelled on its left, so the two labels never cover each other.
    const std::string label = NumberAtlas::Label(thing.level);
    // Label width is estimated at 7.5 pixels a character: two characters start 17 pixels left of
    // the cube's edge.
    const float x = thing.side < -0.5f ? at.x - half - 2 - 7.5f * static_cast<float>(label.size()) : at.x + half + 2;
    canvas.Text(*font, label, x, at.y - 7, 12, kText);
  }
  if (report.finishPosition) {
    // Only the position and the two axes are filled in, as Footprint reads nothing else.
    RoadThing finish;
    finish.position = *report.finishPosition;
    const glm::quat rotation = Euler(report.finishRotation);
    finish.right = rotation * glm::vec3(1, 0, 0);
    finish.forward = rotation * glm::vec3(0, 0, 1);
    for (int k = 0; k < 6; ++k) {
      RoadThing square = finish;
      // Centres run from -2.5 to 2.5, so six unit squares span 6 units across, centred on the
      // finish.
      square.position += finish.right * (-2.5f + k);
      canvas.Quad(Footprint(view, square, 1.0f, 1.0f), k % 2 ? Rgba{1, 1, 1, 1} : Rgba{0.05f, 0.05f, 0.05f, 1});
    }
  }
  if (font) {
    std::string title = "Level " + std::to_string(report.hard ? report.raw + 1001 : report.raw + 1) + " (" + report.kind +
                        ") " + report.name + ", " + std::to_string(static_cast<int>(std::lround(report.roadLength))) + " m";
    canvas.Text(*font, title, 10, 10, 18, kText);
  }
  // The result is the writer's alone: a missing font or scheme only makes the picture plainer.
  return Png::Write(file, canvas.width(), canvas.height(), canvas.Bytes(), error);
}

}  // namespace tr
