#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/asset.h"
#include "platform/gfx/texture.h"

namespace tr {

// A TrueType font (sizes are em sizes): metrics for text layout at any size, and glyphs rasterised on demand at
// whole pixel sizes into one shared atlas texture (alpha in the alpha channel).
class Font : public Asset {
  TR_ASSET(Font)
 public:
  struct Glyph {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec2 offset{0.0f};  // top left of the bitmap from the pen, pixels, y down
    glm::vec2 size{0.0f};    // pixels
  };
  struct LineMetrics {
    float ascent;   // above the baseline
    float descent;  // below the baseline, positive
    float lineGap;
  };

  Font();
  ~Font() override;

  // Authored as {"type": "Font", "file": "quicksand/Quicksand-Bold.ttf"}: a file of the
  // system's TrueType folder, which the setup script installs.
  std::string file;
  void Describe(FieldVisitor& v) override;
  bool OnLoaded(std::string* error) override;

  static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string* error);
  // DejaVu Sans, regular or bold; null (with an error logged once) when it is not installed.
  static std::shared_ptr<Font> Default(bool bold = false);

  LineMetrics Metrics(float size) const;
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }

 private:
  struct Data;
  bool ReadFile(const std::filesystem::path& file, std::string* error);
  bool Pack(int w, int h, int& x, int& y);
  void ClearAtlas();
  static void FillClear(Texture& atlas);

  std::unique_ptr<Data> data_;
  std::shared_ptr<Texture> atlas_;
  std::map<std::pair<char32_t, int>, Glyph> glyphs_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace tr
