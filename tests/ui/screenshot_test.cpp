/*
 * Builds small UI scenes through UiFixture, renders them and compares single pixels and pixel
 * counts with the colours the widgets were given. The settings panel and the scroll view are each
 * drawn in two ways: by the software rasterizer from the UI system's draw list, and by the GL
 * renderer in an offscreen window whose screen is read back. Probe points are canvas units from
 * the canvas centre, which Screen() turns into pixels counted from the bottom left. A frame has to
 * run after a change before pixels or screen rects are read.
 */
#include <gtest/gtest.h>

#include "platform/backends/desktop/desktop_window.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/render_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "soft_rasterizer.h"
#include "ui_fixture.h"

namespace tr::test {
namespace {

const glm::vec4 kBackground{0.10f, 0.10f, 0.15f, 1.0f};
const glm::vec4 kPanel{0.30f, 0.30f, 0.35f, 1.0f};
const glm::vec4 kButton{0.20f, 0.70f, 0.30f, 1.0f};
const glm::vec4 kCheck{0.90f, 0.20f, 0.20f, 1.0f};
const glm::vec4 kTrack{0.10f, 0.10f, 0.10f, 1.0f};
const glm::vec4 kFill{1.00f, 0.60f, 0.00f, 1.0f};

// The limit of 0.02 is about five 8-bit steps: enough for rounding, yet below the 0.05 in blue
// that separates kBackground from kTrack. Alpha is compared too, so an expected colour needs alpha
// 1 where the image is opaque.
bool Near(glm::vec4 a, glm::vec4 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(0.02f))); }

// Pixels in a screen rect (origin bottom left) close to a colour.
int CountNear(const Texture& image, const tr::Rect& area, glm::vec4 color, float tolerance = 0.1f) {
  int count = 0;
  // The max edges are left out, so two areas that share an edge, like the halves of the title,
  // never count a pixel twice.
  for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y)
    for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
      glm::vec4 c = PixelAt(image, {x, y});
      // Alpha is ignored, and the default tolerance also lets in slightly blended pixels at the
      // edges of glyphs.
      if (glm::all(glm::lessThan(glm::abs(glm::vec3(c) - glm::vec3(color)), glm::vec3(tolerance)))) ++count;
    }
  return count;
}

// A settings-like panel: a label, a button with a caption, a toggle and a slider.
class ScreenshotTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The panel is centred on the canvas, so the positions of its direct children are canvas
    // coordinates as well, and tests can pass them to Screen() unchanged.
    Image* panel = Panel("Panel", {0, 0}, {900, 1200}, kPanel);
    Transform* p = &panel->transform();

    label = Text("Title", p, {0, 450}, {700, 120}, "Sound", 80, glm::vec4(1.0f));
    Image* buttonImage = Panel("Button", {0, 200}, {500, 150}, kButton, p);
    button = buttonImage->gameObject().AddComponent<Button>();
    button->onClick.AddListener([this](const EventArg&) { ++clicks; });
    caption = Text("Caption", &buttonImage->transform(), {0, 0}, {500, 150}, "<b>PLAY</b>", 70, glm::vec4(1.0f));
    // The caption covers the whole button, so it is taken out of pointer hits to leave them to the
    // button's image.
    caption->raycastTarget = false;

    Image* box = Panel("Toggle", {-300, -100}, {120, 120}, glm::vec4(1.0f), p);
    toggle = box->gameObject().AddComponent<Toggle>();
    toggle->graphic = Panel("Checkmark", {0, 0}, {80, 80}, kCheck, &box->transform());

    Image* track = Panel("Slider", {0, -350}, {700, 40}, kTrack, p);
    slider = track->gameObject().AddComponent<Slider>();
    // Anchors from 0 to 1 with zero size stretch the fill over the track. At value 0.5 the tests
    // expect it to cover -350..0 of the track's -350..350.
    RectTransform* fill = Rect("Fill", &track->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fill->gameObject().AddComponent<Image>()->color = kFill;
    slider->fillRect = fill;
    slider->SetValue(0.5f);
  }

  // The type is written tr::Text because this method's own name hides it inside the class.
  // tr::Rect is qualified likewise, against the fixture's Rect().
  tr::Text* Text(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size, const char* content,
                 int fontSize, glm::vec4 color) {
    RectTransform* rect = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* text = rect->gameObject().AddComponent<tr::Text>();
    text->text = content;
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    return text;
  }

  // Runs a frame itself, so changes made just before the call are in the picture. It does not call
  // Input::BeginFrame; a test that needs a fresh input frame opens it first.
  Texture Shot(const std::string& file) {
    Frame();
    glm::vec2 size = Input::State().screenSize;
    Texture image(static_cast<int>(size.x), static_cast<int>(size.y));
    Fill(image, kBackground);
    Rasterize(ui->DrawList(), image);
    WritePng(image, file);
    return image;
  }
  tr::Rect ScreenRectOf(Component* c) { return c->GetComponent<RectTransform>()->screenRect(); }

  tr::Text* label = nullptr;
  tr::Text* caption = nullptr;
  Button* button = nullptr;
  Toggle* toggle = nullptr;
  Slider* slider = nullptr;
  int clicks = 0;
};

TEST_F(ScreenshotTest, PanelShowsLabelButtonToggleAndSliderAsAPlayerSeesThem) {
  Texture image = Shot("ui_panel.png");

  // At a scale of 0.5 this is pixel (20, 480), left of the panel, whose edge is at 270 - 225 = 45.
  EXPECT_TRUE(Near(PixelAt(image, Screen({-500, 0})), kBackground));
  EXPECT_TRUE(Near(PixelAt(image, Screen({400, 550})), kPanel));
  // The button: green around its caption, the caption's white strokes inside.
  EXPECT_TRUE(Near(PixelAt(image, Screen({-230, 260})), kButton));
  tr::Rect captionArea = caption->rectTransform()->screenRect();
  // Ink is counted over the area because the exact place of a stroke depends on the font.
  int captionInk = CountNear(image, captionArea, glm::vec4(1.0f));
  EXPECT_GT(captionInk, 200);
  // The title is white text on the panel, centred: ink on both sides of the middle, none far out.
  tr::Rect title = label->rectTransform()->screenRect();
  float middle = title.center().x;
  EXPECT_GT(CountNear(image, {title.min, {middle, title.max.y}}, glm::vec4(1.0f)), 50);
  EXPECT_GT(CountNear(image, {{middle, title.min.y}, title.max}, glm::vec4(1.0f)), 50);
  // The title's rect is 350 pixels wide; left-aligned text would put ink into this 60 pixel strip.
  EXPECT_EQ(CountNear(image, {title.min, {title.min.x + 60, title.max.y}}, glm::vec4(1.0f)), 0);
  // The toggle is on: red check mark in a white box.
  EXPECT_TRUE(Near(PixelAt(image, Screen({-300, -100})), kCheck));
  // The box starts at x = -360 and the check mark at -340, so -350 falls on the white rim between
  // them.
  EXPECT_TRUE(Near(PixelAt(image, Screen({-350, -100})), glm::vec4(1.0f)));
  // The slider at a half: filled up to the middle of its track.
  EXPECT_TRUE(Near(PixelAt(image, Screen({-200, -350})), kFill));
  EXPECT_TRUE(Near(PixelAt(image, Screen({200, -350})), kTrack));
}

TEST_F(ScreenshotTest, TappingTheWidgetsChangesWhatIsShown) {
  Tap(Screen({-300, -100}));  // toggle off
  Press(Screen({0, 200}));    // hold the button down
  // Shot() only runs the frame, so the next input frame is opened by hand. It has a move but no
  // release, which keeps the button held.
  Input::BeginFrame();
  Input::PointerMove(Screen({0, 200}));
  Texture held = Shot("ui_panel_pressed.png");
  EXPECT_TRUE(Near(PixelAt(held, Screen({-230, 260})), kButton * button->colors.pressedColor));
  Release(Screen({0, 200}));
  EXPECT_EQ(clicks, 1);
  Press(Screen({175, -350}));  // three quarters along the slider
  Release(Screen({175, -350}));

  Texture image = Shot("ui_panel_changed.png");
  EXPECT_TRUE(Near(PixelAt(image, Screen({-300, -100})), glm::vec4(1.0f)));  // no check mark
  // The press set the value to (175 + 350) / 700 = 0.75, so the fill ends at x = 175: 100 is
  // inside it and 300 is still bare track.
  EXPECT_TRUE(Near(PixelAt(image, Screen({100, -350})), kFill));
  EXPECT_TRUE(Near(PixelAt(image, Screen({300, -350})), kTrack));

  button->interactable = false;
  Texture disabled = Shot("ui_panel_disabled.png");
  glm::vec4 greyed = kButton * button->colors.disabledColor;
  // The disabled tint can carry alpha, which lets the panel behind show through. The sum repeats
  // the rasterizer's blend by hand, with alpha 1 because Rasterize leaves drawn pixels opaque.
  glm::vec4 expected = glm::vec4(glm::vec3(greyed) * greyed.a + glm::vec3(kPanel) * (1.0f - greyed.a), 1.0f);
  EXPECT_TRUE(Near(PixelAt(disabled, Screen({-230, 260})), expected));
}

TEST_F(ScreenshotTest, TheGameRendererDrawsThePanelAsAPlayerSeesIt) {
  std::string error;
  // The window has the size of the fixture's screen, so Screen() and screenRect() address the same
  // pixels in the GL image.
  auto window = DesktopWindow::OpenOffscreen({540, 960}, &error);
  if (!window) GTEST_SKIP() << "no display or GL context: " << error;
  RenderSystem* render = window->InstallInto(engine, false);
  ui->SetOutput(&render->ui());
  Frame();
  std::vector<std::uint8_t> pixels = window->renderer().ReadScreen();
  // PixelAt indexes the pixels without checking their number, so a short read must end the test
  // here.
  ASSERT_EQ(pixels.size(), 540u * 960u * 4u);
  Texture image(540, 960);
  image.pixels = pixels;
  std::string pngError;
  window->SaveScreenshot("ui_panel_gl.png", &pngError);

  // Only points inside the panel are probed, as this test creates no camera that clears to
  // kBackground.
  EXPECT_TRUE(Near(PixelAt(image, Screen({400, 550})), kPanel));
  EXPECT_TRUE(Near(PixelAt(image, Screen({-230, 260})), kButton));
  EXPECT_GT(CountNear(image, caption->rectTransform()->screenRect(), glm::vec4(1.0f)), 200);
  tr::Rect title = label->rectTransform()->screenRect();
  EXPECT_GT(CountNear(image, title, glm::vec4(1.0f)), 100);
  EXPECT_TRUE(Near(PixelAt(image, Screen({-300, -100})), kCheck));
  EXPECT_TRUE(Near(PixelAt(image, Screen({-350, -100})), glm::vec4(1.0f)));
  EXPECT_TRUE(Near(PixelAt(image, Screen({-200, -350})), kFill));
  EXPECT_TRUE(Near(PixelAt(image, Screen({200, -350})), kTrack));
}


// A scroll view over a column of bright cells, scrolled so that cells stick out of the
// viewport on both ends: only what lies inside the viewport may show.
class ScrollViewShot : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Image* view = Panel("View", {0, 0}, {600, 600}, kPanel);
    view->gameObject().AddComponent<RectMask>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    // Anchored along the viewport's top edge with a top pivot, so a positive y scrolls the content
    // up. The height of 1500 is exactly five cells of 300.
    content = Rect("Content", &view->transform(), {0, 1}, {1, 1}, {0, 0}, {0, 1500});
    content->pivot = {0.5f, 1.0f};
    auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {600, 300};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    // The grid sets the cells' size and place, hence the zeros. Neighbours differ in colour, so a
    // scroll that is off by one cell fails the check.
    for (int i = 0; i < 5; ++i) Panel("Cell" + std::to_string(i), {0, 0}, {0, 0}, i % 2 ? kFill : kButton, &content->transform());
    scroll->content = content;
    // The content's top is at 300 + 450 = 750, which puts cell 1 at 450..150, cell 2 at 150..-150
    // and cell 3 at -150..-450, against a viewport of 300..-300.
    content->anchoredPosition.y = 450.0f;  // cell 1 half above the top, cell 3 half below the bottom
  }
  // The probes at 350 and -350 lie inside cells 1 and 3 but 50 units outside the viewport, so
  // without clipping they would show kFill.
  void Check(const Texture& image) {
    EXPECT_TRUE(Near(PixelAt(image, Screen({0, 350})), kBackground));   // above the viewport
    EXPECT_TRUE(Near(PixelAt(image, Screen({0, -350})), kBackground));  // below it
    EXPECT_TRUE(Near(PixelAt(image, Screen({0, 280})), kFill));         // the cut cell 1
    EXPECT_TRUE(Near(PixelAt(image, Screen({0, 0})), kButton));         // cell 2 whole
    EXPECT_TRUE(Near(PixelAt(image, Screen({0, -280})), kFill));        // the cut cell 3
  }
  RectTransform* content = nullptr;
};

TEST_F(ScrollViewShot, TheMaskClipsTheScrolledContent) {
  Frame();
  Texture image(540, 960);
  Fill(image, kBackground);
  Rasterize(ui->DrawList(), image);
  WritePng(image, "ui_scroll_view.png");
  Check(image);
}

TEST_F(ScrollViewShot, TheGameRendererClipsTheScrolledContent) {
  std::string error;
  auto window = DesktopWindow::OpenOffscreen({540, 960}, &error);
  if (!window) GTEST_SKIP() << "no display or GL context: " << error;
  RenderSystem* render = window->InstallInto(engine, false);
  // Check() also looks at pixels outside the viewport, so the GL screen has to be cleared to the
  // same kBackground.
  auto* camera = engine.CreateGameObject("Camera")->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = kBackground;
  ui->SetOutput(&render->ui());
  Frame();
  Texture image(540, 960);
  image.pixels = window->renderer().ReadScreen();
  std::string pngError;
  window->SaveScreenshot("ui_scroll_view_gl.png", &pngError);
  Check(image);
}

}  // namespace
}  // namespace tr::test
