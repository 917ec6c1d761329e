/*
 * Follows text from markup to pixels: ParseRichText splits a string into styled runs, LayOutText
 * places their glyphs in lines, and a frame turns the glyphs into quads in the draw list. The
 * parser test needs no engine. The others put one Text on the fixture's canvas through Label, then
 * change its fields and measure it again, so settings carry over from one check to the next within
 * a test.
 */
#include <gtest/gtest.h>

#include "platform/ui/font.h"
#include "platform/ui/rich_text.h"
#include "ui_fixture.h"

namespace tr::test {
namespace {

const glm::vec4 kWhite(1.0f);

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
  struct Case {
    const char* text;
    std::vector<std::string> runs;
    std::vector<float> sizes;
    std::vector<bool> bold;
  };
  // A size replaces the current one and nested tags add up: in the third case "B" is both 80 and
  // bold. Tags that can't be used stay in the text as written.
  const Case cases[] = {
      {"plain", {"plain"}, {40}, {false}},
      {"a<b>b</b>c", {"a", "b", "c"}, {40, 40, 40}, {false, true, false}},
      {"x<size=80>big<b>B</b></size>", {"x", "big", "B"}, {40, 80, 80}, {false, false, true}},
      {"<size=abc>no</size>", {"<size=abc>no</size>"}, {40}, {false}},  // bad and closing nothing: text
      {"1 < 2 > 0 <i>", {"1 < 2 > 0 <i>"}, {40}, {false}},
      {"</b>x", {"</b>x"}, {40}, {false}},
  };
  for (const Case& c : cases) {
    auto runs = ParseRichText(c.text, 40, kWhite);
    // Stops here on a wrong count, since the loop below indexes the expected lists by run.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(EncodeUtf8(runs[i].text), c.runs[i]) << c.text;
      EXPECT_EQ(runs[i].size, c.sizes[i]) << c.text;
      EXPECT_EQ(runs[i].bold, c.bold[i]) << c.text;
    }
  }
  auto colored = ParseRichText("<color=#FF8000>hot</color><color=#00000080>dim</color>", 40, kWhite);
  ASSERT_EQ(colored.size(), 2u);
  // 0x80 is 128, hence 128 / 255. Six digits leave alpha at 1; the second colour has eight, and
  // its last pair is the alpha.
  EXPECT_EQ(colored[0].color, glm::vec4(1.0f, 128 / 255.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(colored[1].color.a, 128 / 255.0f);
  EXPECT_EQ(ParseRichText("<b>raw</b>", 40, kWhite, false).size(), 1u);
  // The accented letters take two bytes each in UTF-8 and the check mark three, so multi-byte
  // sequences are covered both ways.
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("Größe ✓")), "Größe ✓");
}

class TextTest : public UiFixture {
 protected:
  // Both anchors sit at the canvas centre, so `size` is the whole size of the rect. Lays out at
  // once, so callers can use localRect() without running a frame.
  Text* Label(const std::string& content, glm::vec2 size) {
    RectTransform* rect = Rect("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* text = rect->gameObject().AddComponent<Text>();
    text->text = content;
    ui->LayOut();
    return text;
  }
};

TEST_F(TextTest, DejaVuMeasuresTextAndBoldIsWider) {
  ASSERT_TRUE(Font::Default(false));
  ASSERT_TRUE(Font::Default(true));
  Text* text = Label("Settings", {1000, 100});
  float regular = text->preferredWidth();
  EXPECT_GT(regular, 100.0f);
  EXPECT_LT(regular, 300.0f);
  text->text = "<b>Settings</b>";
  EXPECT_GT(text->preferredWidth(), regular);
  text->text = "<size=80>Settings</size>";
  EXPECT_NEAR(text->preferredWidth(), 2 * regular, 1.0f);
}

TEST_F(TextTest, WrapsAtSpacesAlignsAndTruncates) {
  Text* text = Label("one two three four", {200, 400});
  Text::Layout wrapped = text->LayOutText(text->rectTransform()->localRect());
  ASSERT_GE(wrapped.lines.size(), 2u);
  for (const auto& line : wrapped.lines) EXPECT_LE(line.width, 200.0f);
  // A line's `begin` is an index into the layout's glyphs. Both "two" and "three" start with t, so
  // the check holds whichever word wraps first.
  EXPECT_EQ(wrapped.glyphs[wrapped.lines[1].begin].codepoint, U't');  // breaks at a space

  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(text->LayOutText(text->rectTransform()->localRect()).lines.size(), 1u);

  text->text = "a\nb\nc\nd\ne\nf\ng\nh\ni\nj";
  EXPECT_LT(text->LayOutText(text->rectTransform()->localRect()).lines.size(), 10u);  // 400 units fit fewer
  text->verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(text->LayOutText(text->rectTransform()->localRect()).lines.size(), 10u);

  text->text = "Hi";
  text->alignment = TextAnchor::MiddleCenter;
  Text::Layout centred = text->LayOutText(text->rectTransform()->localRect());
  float left = centred.glyphs[0].pen.x - text->rectTransform()->localRect().min.x;
  EXPECT_NEAR(left, (200 - centred.lines[0].width) / 2, 0.01f);
}

TEST_F(TextTest, GlyphsAreDrawnFromTheAtlasAtTheWindowsPixelSize) {
  Text* text = Label("<color=#FF0000>A</color>B", {400, 100});
  // The tags yield no quads, so the two letters give exactly two.
  Frame();
  const UiDrawList& list = ui->DrawList();
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_TRUE(list.quads[0].alphaMask);
  EXPECT_EQ(list.quads[0].texture, text->FontFor(false)->atlas());
  EXPECT_EQ(list.quads[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(list.quads[1].color, text->color);
  // 40 units at half scale: a capital about 14 pixels tall.
  float height = list.quads[0].max.y - list.quads[0].min.y;
  EXPECT_GT(height, 12.0f);
  EXPECT_LT(height, 17.0f);
}

}  // namespace
}  // namespace tr::test
