/*
 * Checks where anchored rectangles, grids and canvases end up on screen and which quads they add
 * to the draw list. Tests set rectangles in canvas units, run LayOut or a whole Frame, and only
 * then read the results, which are in window pixels. Rectangles on screen count y up from the
 * bottom left, while the draw list counts it down from the top left. Outside the parameterised
 * test the window is 540 by 960, so one canvas unit is half a pixel.
 */
#include <gtest/gtest.h>

#include "platform/ui/grid_layout_group.h"
#include "ui_fixture.h"

namespace tr::test {
namespace {

void ExpectRect(const tr::Rect& actual, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(actual.min.x, min.x, 0.01f);
  EXPECT_NEAR(actual.min.y, min.y, 0.01f);
  EXPECT_NEAR(actual.max.x, max.x, 0.01f);
  EXPECT_NEAR(actual.max.y, max.y, 0.01f);
}

// A window size in pixels with the canvas scale expected for it.
struct WindowCase {
  glm::vec2 screen;
  float scale;
};

// Serves both TEST_P and TEST_F; only the TEST_P cases may call GetParam.
class LayoutTest : public UiFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LayoutTest, AnchorsFollowTheWindowAndUnitsScaleWithIt) {
  const WindowCase& window = GetParam();
  Input::SetScreenSize(window.screen);
  float s = window.scale;
  glm::vec2 size = window.screen;

  // Bottom-right corner button, pivot on its corner.
  RectTransform* corner = Rect("Corner", nullptr, {1, 0}, {1, 0}, {-20, 20}, {200, 100});
  corner->pivot = {1, 0};
  // Stretched panel inset by 50 units on every side.
  RectTransform* stretched = Rect("Stretched", nullptr, {0, 0}, {1, 1}, {0, 0}, {-100, -100});
  // A child centred in a top-anchored header that the transform scales by 2.
  RectTransform* header = Rect("Header", nullptr, {0, 1}, {1, 1}, {0, -100}, {0, 200});
  header->transform().SetLocalScale({2, 2, 1});
  RectTransform* badge = Rect("Badge", &header->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {40, 40});

  ui->LayOut();
  EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
  // In the 540 wide window s is 0.5, so the button spans x from 430 to 530 and y from 10 to 60.
  ExpectRect(corner->screenRect(), {size.x - 220 * s, 20 * s}, {size.x - 20 * s, 120 * s});
  ExpectRect(stretched->screenRect(), {50 * s, 50 * s}, {size.x - 50 * s, size.y - 50 * s});
  glm::vec2 headerCentre(size.x * 0.5f, size.y - 100 * s);
  // The header's scale of 2 doubles both the badge's offset, from 10 to 20 units, and its half
  // size, from 20 to 40.
  glm::vec2 badgeCentre = headerCentre + glm::vec2(20 * s, 0);
  ExpectRect(badge->screenRect(), badgeCentre - glm::vec2(40 * s), badgeCentre + glm::vec2(40 * s));
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest,
                         ::testing::Values(WindowCase{{540, 960}, 0.5f}, WindowCase{{1080, 1920}, 1.0f},
                                           WindowCase{{1080, 1080}, 0.75f}));

TEST_F(LayoutTest, DrawListIsInWindowPixelsFromTheTopLeftInDrawingOrder) {
  RectTransform* top = Rect("Top", nullptr, {0, 1}, {0, 1}, {0, 0}, {100, 50});
  top->pivot = {0, 1};
  auto* back = top->gameObject().AddComponent<Image>();
  back->color = {1, 0, 0, 1};
  Image* child = Panel("Child", {0, 0}, {10, 10}, {0, 1, 0, 1}, &top->transform());
  (void)child;
  UiDrawList rendererCopy;
  // From here the frame's quads also go to this list, as they would to a renderer.
  ui->SetOutput(&rendererCopy);
  Frame();
  const UiDrawList& list = ui->DrawList();
  EXPECT_EQ(rendererCopy.quads.size(), list.quads.size());
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_EQ(list.quads[0].min, glm::vec2(0, 0));
  EXPECT_EQ(list.quads[0].max, glm::vec2(50, 25));
  EXPECT_EQ(list.quads[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(list.quads[1].color, glm::vec4(0, 1, 0, 1));  // children draw over their parent
}

TEST_F(LayoutTest, OffsetsAndScreenPositionMoveTheRect) {
  RectTransform* rect = Rect("R", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  rect->SetOffsetMin({10, 20});
  rect->SetOffsetMax({-30, -40});
  ui->LayOut();
  // Offsets are measured from the anchors in canvas units, so 10, 20, -30 and -40 become 5, 10,
  // -15 and -20 pixels.
  ExpectRect(rect->screenRect(), {5, 10}, {540 - 15, 960 - 20});

  RectTransform* moved = Rect("Moved", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  ui->LayOut();
  moved->SetScreenPosition({100, 200});
  ui->LayOut();
  EXPECT_NEAR(moved->screenRect().center().x, 100.0f, 0.01f);
  EXPECT_NEAR(moved->screenRect().center().y, 200.0f, 0.01f);
}

TEST_F(LayoutTest, CanvasGroupAlphaFadesItsSubtreeAndSortOrderStacksCanvases) {
  GameObject* second = engine.CreateGameObject("Second");
  second->AddComponent<Canvas>()->sortOrder = -1;
  Image* low = Panel("Low", {0, 0}, {10, 10}, {0, 0, 1, 1}, &second->transform());
  Image* faded = Panel("Faded", {0, 0}, {10, 10}, {1, 1, 1, 1});
  faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0.25f;
  Image* hidden = Panel("Hidden", {0, 0}, {10, 10});
  hidden->gameObject().SetActive(false);
  (void)low;
  Frame();
  const UiDrawList& list = ui->DrawList();
  // Two quads for three images, as the inactive one adds none.
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_EQ(list.quads[0].color, glm::vec4(0, 0, 1, 1));  // sort order -1 draws first
  EXPECT_FLOAT_EQ(list.quads[1].color.a, 0.25f);
}

TEST_F(LayoutTest, GridPlacesCellsRowByRow) {
  RectTransform* area = Rect("Grid", nullptr, {0, 1}, {0, 1}, {0, 0}, {500, 600});
  area->pivot = {0, 1};
  auto* grid = area->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 80};
  grid->spacing = {10, 20};
  // The first number is the left padding and the third the top one; the expected position below
  // starts from 5 and 15.
  grid->padding = {5, 5, 15, 0};
  std::vector<RectTransform*> cells;
  // The grid replaces the size of 1 by 1 and the centre anchors given here.
  for (int i = 0; i < 5; ++i) cells.push_back(Rect("Cell", &area->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));

  struct Case {
    GridLayoutGroup::Constraint constraint;
    int count;
    glm::ivec2 fourthCell;  // column, row of cell index 4
  };
  // Flexible fits four columns: 500 - 10 leaves 490 units, and four cells with gaps take 430 while
  // five would take 540. Index 4 thus opens row 1. Two fixed columns put it in row 2. Two fixed
  // rows spread five cells over three columns, so it is second in row 1.
  for (Case c : {Case{GridLayoutGroup::Constraint::Flexible, 0, {0, 1}},
                 Case{GridLayoutGroup::Constraint::FixedColumnCount, 2, {0, 2}},
                 Case{GridLayoutGroup::Constraint::FixedRowCount, 2, {1, 1}}}) {
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    ui->LayOut();
    // Canvas units are half a pixel here; the grid's top left is the screen's top left.
    glm::vec2 expectedTopLeft(5 + c.fourthCell.x * 110.0f, -(15 + c.fourthCell.y * 100.0f));
    const tr::Rect& r = cells[4]->screenRect();
    EXPECT_NEAR(r.min.x, expectedTopLeft.x * 0.5f, 0.01f) << static_cast<int>(c.constraint);
    // In the flexible case the top is 15 + 100 = 115 units down, which is 960 - 57.5 = 902.5
    // pixels up from the bottom.
    EXPECT_NEAR(r.max.y, 960 + expectedTopLeft.y * 0.5f, 0.01f) << static_cast<int>(c.constraint);
    EXPECT_NEAR(r.size().x, 50.0f, 0.01f);
  }
}

}  // namespace
}  // namespace tr::test
