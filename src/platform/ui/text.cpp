/*
 * Lays out styled text as positioned glyphs and paints them as quads from the font atlas.
 * LayOutText parses the runs, breaks them into lines, measures and truncates these, then aligns
 * them in the area. Populate goes through DrawnLayout, which repeats that work only when an input
 * has changed. The preferred sizes run the same layout without truncation and leave the stored one
 * alone.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/field_visitor.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_painter.h"

namespace tr {

void Text::Describe(FieldVisitor& v) {
  Graphic::Describe(v);
  Field(v, "text", text);
  Field(v, "font", font);
  Field(v, "boldFont", boldFont);
  Field(v, "fontSize", fontSize);
  Field(v, "alignment", alignment);
  Field(v, "horizontalOverflow", horizontalOverflow);
  Field(v, "verticalOverflow", verticalOverflow);
  Field(v, "supportRichText", supportRichText);
  Field(v, "lineSpacing", lineSpacing);
}

// A bold run without a bold font uses the regular font if one is set; the default bold face serves
// only when both are missing.
std::shared_ptr<Font> Text::FontFor(bool bold) const {
  if (bold && boldFont) return boldFont.Shared();
  if (font) return font.Shared();
  return Font::Default(bold);
}

Text::Layout Text::LayOutText(const Rect& area) const {
  return LayOutText(area, horizontalOverflow == HorizontalWrapMode::Wrap,
                    verticalOverflow == VerticalWrapMode::Truncate);
}

Text::Layout Text::LayOutText(const Rect& area, bool wrap, bool truncate) const {
  Layout layout;
  std::shared_ptr<Font> fonts[2] = {FontFor(false), FontFor(true)};
  if (!fonts[0] || !fonts[1]) return layout;

  for (const TextRun& run : ParseRichText(text, static_cast<float>(fontSize), color, supportRichText))
    for (char32_t cp : run.text) layout.glyphs.push_back({cp, {0.0f, 0.0f}, run.size, run.color, run.bold});
  auto& glyphs = layout.glyphs;
  auto fontOf = [&](const PlacedGlyph& g) -> Font& { return *fonts[g.bold ? 1 : 0]; };

  // Break into lines: at new lines, and when wrapping at the last space that fits.
  float width = area.size().x;
  std::size_t start = 0;
  float x = 0.0f;
  // SIZE_MAX means the current line has no space to break at.
  std::size_t lastSpace = SIZE_MAX;
  // The line covers glyphs from start up to but excluding `end`. A gap between `end` and `next`
  // drops the space or newline that caused the break.
  auto endLine = [&](std::size_t end, std::size_t next) {
    layout.lines.push_back({start, end, 0.0f, 0.0f});
    start = next;
    x = 0.0f;
    lastSpace = SIZE_MAX;
  };
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    PlacedGlyph& g = glyphs[i];
    if (g.codepoint == U'\n') {
      endLine(i, i + 1);
      continue;
    }
    // The first glyph of a line has no neighbour to kern against.
    if (i > start) x += fontOf(g).Kerning(glyphs[i - 1].codepoint, g.codepoint, g.size);
    float advance = fontOf(g).Advance(g.codepoint, g.size);
    // Requiring i > start leaves at least one glyph on each line, so the loop advances even in a
    // very narrow area. Spaces never cause a break and may hang over the edge.
    if (wrap && i > start && g.codepoint != U' ' && x + advance > width + 0.01f) {
      if (lastSpace != SIZE_MAX) {
        endLine(lastSpace, lastSpace + 1);
        // With glyphs 10 wide and a width of 50, "aaa bbb" overflows at the second b. The line
        // ends at the space, index 3, and i becomes 3 so that the loop goes on at 4.
        i = start - 1;  // lay the rest out again on the new line
      } else {
        // A word too long for a whole line is split before this glyph, which is then placed again
        // on the next line.
        endLine(i, i);
        --i;
      }
      continue;
    }
    g.pen.x = x;
    x += advance;
    if (g.codepoint == U' ') lastSpace = i;
  }
  // Runs even for empty text, so there is at least one line, and a final newline adds an empty
  // one.
  endLine(glyphs.size(), glyphs.size());

  // Line widths and heights.
  std::vector<Font::LineMetrics> metrics;
  float base = static_cast<float>(fontSize);
  for (Line& line : layout.lines) {
    Font::LineMetrics m = fonts[0]->Metrics(base);
    // Only an empty line takes its height from the base font size. Others start from zero, so a
    // line of small text becomes lower.
    if (line.end > line.begin) m = {0.0f, 0.0f, 0.0f};
    // Trailing spaces are left out of the width, or centred and right-aligned lines would look
    // shifted.
    std::size_t visibleEnd = line.end;
    while (visibleEnd > line.begin && glyphs[visibleEnd - 1].codepoint == U' ') --visibleEnd;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      Font::LineMetrics gm = fontOf(glyphs[i]).Metrics(glyphs[i].size);
      m.ascent = std::max(m.ascent, gm.ascent);
      m.descent = std::max(m.descent, gm.descent);
      m.lineGap = std::max(m.lineGap, gm.lineGap);
    }
    if (visibleEnd > line.begin) {
      const PlacedGlyph& last = glyphs[visibleEnd - 1];
      line.width = last.pen.x + fontOf(last).Advance(last.codepoint, last.size);
    }
    metrics.push_back(m);
  }

  // Keep the lines that fit when truncating (the first one always).
  float height = 0.0f;
  std::size_t kept = 0;
  for (std::size_t l = 0; l < layout.lines.size(); ++l) {
    const auto& m = metrics[l];
    float lineHeight = (m.ascent + m.descent + (l > 0 ? m.lineGap : 0.0f)) * lineSpacing;
    // The half unit of tolerance keeps rounding from dropping a line that just fits.
    if (truncate && l > 0 && height + lineHeight > area.size().y + 0.5f) break;
    height += lineHeight;
    ++kept;
  }
  layout.lines.resize(kept);

  glm::vec2 align = AnchorFactor(alignment);
  // The free height is shared out by the alignment: 100 units of area, 40 of text and a factor of
  // 0.5 put the top 30 below the area's edge.
  float top = area.max.y - (area.size().y - height) * (1.0f - align.y);
  float y = top;
  for (std::size_t l = 0; l < layout.lines.size(); ++l) {
    Line& line = layout.lines[l];
    const auto& m = metrics[l];
    // These steps must add up to the line height used above, or the block would not match its
    // measured height.
    y -= ((l > 0 ? m.lineGap : 0.0f) + m.ascent) * lineSpacing;
    line.baseline = y;
    y -= m.descent * lineSpacing;
    float left = area.min.x + (area.size().x - line.width) * align.x;
    // Until now pen.x counted from the start of the line.
    for (std::size_t i = line.begin; i < line.end; ++i) glyphs[i].pen = {left + glyphs[i].pen.x, line.baseline};
    layout.size.x = std::max(layout.size.x, line.width);
  }
  layout.size.y = height;
  // Drops the glyphs of truncated lines, whose pens were never moved into the area.
  if (!layout.lines.empty()) glyphs.resize(layout.lines.back().end);
  return layout;
}

float Text::preferredWidth() const { return LayOutText(Rect{}, false, false).size.x; }

float Text::preferredHeight() const {
  RectTransform* rect = rectTransform();
  Rect area = rect ? rect->localRect() : Rect{};
  // Truncation is off so that the full height is reported even when the rect is too short. With
  // wrapping, the result depends on the rect's current width.
  return LayOutText(area, horizontalOverflow == HorizontalWrapMode::Wrap, false).size.y;
}

bool Text::DrawnLayoutMatches(const Rect& area) const {
  const LayoutInputs& in = drawnInputs_;
  // Every setting that LayOutText reads must be compared here and stored in DrawnLayout, otherwise
  // a change to it would not show.
  return drawnValid_ && in.regular == FontFor(false).get() && in.bold == FontFor(true).get() &&
         in.fontSize == fontSize && in.color == color && in.alignment == alignment &&
         in.horizontalOverflow == horizontalOverflow && in.verticalOverflow == verticalOverflow &&
         in.supportRichText == supportRichText && in.lineSpacing == lineSpacing && in.areaMin == area.min &&
         in.areaMax == area.max && in.text == text;
}

const Text::Layout& Text::DrawnLayout(const Rect& area) {
  if (DrawnLayoutMatches(area)) return drawnLayout_;
  drawnLayout_ = LayOutText(area);
  // The values follow the order of the fields in LayoutInputs.
  drawnInputs_ = {text,      FontFor(false).get(), FontFor(true).get(), fontSize,        color,    alignment,
                  horizontalOverflow, verticalOverflow, supportRichText, lineSpacing, area.min, area.max};
  drawnValid_ = true;
  return drawnLayout_;
}

void Text::Populate(UiPainter& painter, const RectTransform& rect) {
  const Layout& layout = DrawnLayout(rect.localRect());
  float pixelsPerUnit = rect.screenScale().y;
  for (const Line& line : layout.lines)
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const PlacedGlyph& g = layout.glyphs[i];
      // Glyphs are fetched at their size on screen, not scaled up: size 40 at 1.5 pixels per unit
      // asks for 60.
      int pixelSize = static_cast<int>(std::lround(g.size * pixelsPerUnit));
      if (pixelSize < 1 || g.codepoint == U' ') continue;
      std::shared_ptr<Font> glyphFont = FontFor(g.bold);
      const Font::Glyph& glyph = glyphFont->GetGlyph(g.codepoint, pixelSize);
      if (glyph.size.x <= 0.0f) continue;
      glm::vec2 pen = rect.ToScreen(g.pen);
      // The glyph's offset counts down from the baseline: a pen at y 100, offset -20 and height 25
      // give a box from 95 to 120.
      Rect box{{pen.x + glyph.offset.x, pen.y - glyph.offset.y - glyph.size.y},
               {pen.x + glyph.offset.x + glyph.size.x, pen.y - glyph.offset.y}};
      // The tint is applied while painting, so changing it needs no new layout.
      painter.Add(box, Tinted(g.color), glyphFont->atlas(), glyph.uvMin, glyph.uvMax, true);
    }
}

}  // namespace tr
