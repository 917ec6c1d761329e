#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_anchor.h"

namespace tr {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text label: font, size (canvas units), colour, alignment, wrapping and rich-text tags
// (<b>, <size=N>, <color=#RRGGBB>). Without a font it uses DejaVu Sans (bold for <b>).
class Text : public Graphic {
  TR_COMPONENT(Text)
 public:
  std::string text;
  AssetRef<Font> font;
  AssetRef<Font> boldFont;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool supportRichText = true;
  float lineSpacing = 1.0f;

  struct PlacedGlyph {
    char32_t codepoint;
    glm::vec2 pen;  // on the baseline, in the text's own units
    float size;
    glm::vec4 color;
    bool bold;
  };
  struct Line {
    std::size_t begin, end;  // glyph range
    float width;
    float baseline;
  };
  struct Layout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
    glm::vec2 size{0.0f};
  };

  void Describe(FieldVisitor& v) override;
  void SetText(std::string value) { text = std::move(value); }

  // Lays the text out in an area of the text's own units (y up).
  Layout LayOutText(const Rect& area) const;
  // Text measurement for layout: width on one line per paragraph; height wrapped to the rect.
  float preferredWidth() const;
  float preferredHeight() const;

  std::shared_ptr<Font> FontFor(bool bold) const;
  void Populate(UiPainter& painter, const RectTransform& rect) override;

 private:
  Layout LayOutText(const Rect& area, bool wrap, bool truncate) const;
  // What the drawn layout was made from: a label that did not change is not laid out again.
  struct LayoutInputs {
    std::string text;
    const Font* regular = nullptr;
    const Font* bold = nullptr;
    int fontSize = 0;
    glm::vec4 color{0.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;
    float lineSpacing = 1.0f;
    glm::vec2 areaMin{0.0f}, areaMax{0.0f};
  };
  bool DrawnLayoutMatches(const Rect& area) const;
  const Layout& DrawnLayout(const Rect& area);
  LayoutInputs drawnInputs_;
  Layout drawnLayout_;
  bool drawnValid_ = false;
};

}  // namespace tr
