#include <gtest/gtest.h>

#include "platform/tween/tween_manager.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace tr::test {
namespace {

class TweenStep final : public EngineSystem {
 public:
  void UpdateTweens() override { TweenManager::Main().Update(Time::deltaTime(), Time::unscaledDeltaTime()); }
};

class ToolkitTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine.AddSystem(std::make_unique<TweenStep>());
  }
  void TearDown() override {
    TweenManager::Main().KillAll();
    UiFixture::TearDown();
  }
  void Drag(glm::vec2 from, glm::vec2 to, int steps) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      Input::BeginFrame();
      Input::PointerMove(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    Release(to);
  }
};

// A viewport of 400x400 canvas units with a mask, holding a column of 10 cells of 100 units
// (each a button), sized by a content size fitter.
class ScrollTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    Image* view = Panel("View", {0, 0}, {400, 400}, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
    view->gameObject().AddComponent<RectMask>();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    content = Rect("Content", &view->transform(), {0, 1}, {1, 1}, {0, 0}, {0, 0});
    content->pivot = {0.5f, 1.0f};
    auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {400, 100};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    content->gameObject().AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 10; ++i) {
      Button* cell = MakeButton("Cell" + std::to_string(i), {0, 0}, {0, 0}, &clicks, &content->transform());
      cell->GetComponent<Image>()->color = glm::vec4(0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f);
    }
    scroll->content = content;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Step();
  }
  float Scrolled() const { return content->anchoredPosition.y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, ContentGrowsWithItsCellsAndTheMaskCutsWhatLiesOutside) {
  EXPECT_FLOAT_EQ(content->localRect().size().y, 1000.0f);
  // Cells 0..3 are in view; the rest lie below the viewport and draw nothing.
  tr::Rect view = content->parentRect()->screenRect();
  const auto& quads = ui->DrawList().quads;
  EXPECT_EQ(quads.size(), 1u + 4u);
  for (const UiQuad& q : quads) EXPECT_LE(q.max.y, 960.0f - view.min.y + 0.01f);  // window y runs down
  // A press below the viewport, where cell 5 would be, reaches nothing.
  Tap(Screen({0, -350}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollTest, APartlyShownCellIsCutWithItsTexture) {
  content->anchoredPosition.y = 50.0f;  // half of cell 0 above the top
  auto texture = std::make_shared<Texture>(2, 2);
  Image* first = content->transform().GetChild(0)->gameObject().GetComponent<Image>();
  first->SetSprite(Sprite::Create(texture));
  Step();
  const UiQuad* quad = nullptr;
  for (const UiQuad& q : ui->DrawList().quads)
    if (q.texture == texture) quad = &q;
  ASSERT_NE(quad, nullptr);
  EXPECT_NEAR(quad->uvMin.y, 0.5f, 1e-4f);  // the top half is hidden
  EXPECT_NEAR(quad->uvMax.y, 1.0f, 1e-4f);
}

TEST_F(ScrollTest, ADragScrollsInsteadOfPressingTheCellUnderTheFinger) {
  Drag(Screen({0, 150}), Screen({0, 350}), 10);  // up by 200 units
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(Scrolled(), 200.0f, 40.0f);  // plus what inertia added since
  float afterDrag = Scrolled();
  // Clamped at the end: 1000 of content in 400 of view.
  Drag(Screen({0, -150}), Screen({0, 150}), 2);
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_GT(Scrolled(), afterDrag);
  EXPECT_LE(Scrolled(), 600.0f + 0.01f);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);  // a tap without moving still presses the cell
}

TEST_F(ScrollTest, AFlickGlidesOnAndSlowsDownEvenUnderAPausedGame) {
  engine.time().timeScale = 0.0f;
  Drag(Screen({0, -150}), Screen({0, 50}), 4);
  float released = Scrolled();
  ASSERT_GT(scroll->velocity().y, 0.0f);
  Step();
  float speed1 = scroll->velocity().y;
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_GT(Scrolled(), released);
  EXPECT_LT(scroll->velocity().y, speed1);
  for (int i = 0; i < 600; ++i) Step();
  EXPECT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(ScrollTest, ElasticContentSpringsBackInside) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  Press(Screen({0, 0}));
  Input::BeginFrame();
  Input::PointerMove(Screen({0, -200}));  // pull down past the top
  Frame();
  EXPECT_LT(Scrolled(), 0.0f);
  EXPECT_GT(Scrolled(), -200.0f);  // rubber: less than the finger
  Release(Screen({0, -200}));
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_NEAR(Scrolled(), 0.0f, 0.5f);
}

TEST_F(ScrollTest, NormalizedPositionGoesFromTopToBottom) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  Step();
  EXPECT_NEAR(Scrolled(), 600.0f, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ToolkitTest, AToggleGroupKeepsOneOn) {
  auto* group = canvasObject->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    Image* box = Panel("T" + std::to_string(i), {-150.0f + 150.0f * static_cast<float>(i), 0}, {100, 100});
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    toggle->group = group;
    toggles.push_back(toggle);
  }
  Step();
  EXPECT_EQ(group->ActiveToggle(), toggles[0]);  // all started on: the first one stays
  EXPECT_FALSE(toggles[1]->isOn);
  Tap(Screen({150, 0}));
  EXPECT_TRUE(toggles[2]->isOn);
  EXPECT_FALSE(toggles[0]->isOn);
  Tap(Screen({150, 0}));  // the one that is on cannot be switched off
  EXPECT_TRUE(toggles[2]->isOn);
  group->allowSwitchOff = true;
  Tap(Screen({150, 0}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToolkitTest, ASlicedImageKeepsItsCornersAtAnySize) {
  auto texture = std::make_shared<Texture>(64, 64);
  Image* panel = Panel("Panel", {0, 0}, {600, 300});
  panel->SetSprite(Sprite::Create(texture));
  panel->type = Image::Type::Sliced;
  panel->border = glm::vec4(16.0f);
  panel->pixelsPerUnit = 0.5f;  // a corner is 32 canvas units
  Step();
  const auto& quads = ui->DrawList().quads;
  ASSERT_EQ(quads.size(), 9u);
  float scale = canvas->ScaleFactorFor({540, 960});
  EXPECT_NEAR(quads[0].max.x - quads[0].min.x, 32.0f * scale, 0.01f);
  EXPECT_NEAR(quads[0].max.y - quads[0].min.y, 32.0f * scale, 0.01f);
  EXPECT_NEAR(quads[0].uvMax.x, 0.25f, 1e-4f);   // the corner shows only the corner's texels
  EXPECT_NEAR(quads[4].max.x - quads[4].min.x, (600.0f - 64.0f) * scale, 0.01f);
  // Smaller than its corners: they shrink to fit.
  panel->rectTransform()->sizeDelta = {40, 40};
  Step();
  EXPECT_NEAR(ui->DrawList().quads[0].max.x - ui->DrawList().quads[0].min.x, 20.0f * scale, 0.01f);
}

TEST_F(ToolkitTest, MovingTheTransformMovesTheRect) {
  Image* panel = Panel("Panel", {0, 0}, {100, 100});
  Step();
  RectTransform* rect = panel->rectTransform();
  EXPECT_EQ(glm::vec2(panel->transform().position()), rect->screenPosition());

  panel->transform().SetPosition({100.0f, 200.0f, 0.0f});
  Step();
  EXPECT_NEAR(rect->screenPosition().x, 100.0f, 0.01f);
  EXPECT_NEAR(rect->screenPosition().y, 200.0f, 0.01f);

  // A copy instantiated at a point shows there from its first frame.
  GameObject* copy = engine.Instantiate(panel->gameObject(), glm::vec3(400.0f, 300.0f, 0.0f), glm::quat(1, 0, 0, 0),
                                        &canvasObject->transform());
  Step();
  glm::vec2 copyAt = copy->GetComponent<RectTransform>()->screenPosition();
  EXPECT_NEAR(copyAt.x, 400.0f, 0.01f);
  EXPECT_NEAR(copyAt.y, 300.0f, 0.01f);

  // A move tween flies it to another element, as the win screen's diamonds do.
  TweenMove(copy->transform(), glm::vec3(rect->screenPosition(), 0.0f), 0.5f);
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_NEAR(glm::distance(copy->GetComponent<RectTransform>()->screenPosition(), rect->screenPosition()), 0.0f, 0.05f);
}

TEST_F(ToolkitTest, UiTweensMoveAndFadeInRealTime) {
  Image* panel = Panel("Panel", {0, 0}, {100, 100});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  engine.time().timeScale = 0.0f;
  TweenAnchorPos(*panel->rectTransform(), {200, 0}, 0.5f)->SetUpdate(true);
  TweenFade(*group, 0.0f, 0.5f)->SetUpdate(true);
  TweenFade(*panel, 0.25f, 0.5f)->SetUpdate(true);
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_FLOAT_EQ(panel->rectTransform()->anchoredPosition.x, 200.0f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FLOAT_EQ(panel->color.a, 0.25f);
  EXPECT_TRUE(ui->DrawList().quads.empty());  // a faded group draws nothing
}

TEST_F(ToolkitTest, TheSafeAreaKeepsContentOffTheNotch) {
  Input::SetScreenSize({540, 960});
  Input::State().safeArea = {0, 40, 540, 880};  // 40 px off each end
  RectTransform* safe = Rect("Safe", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  safe->gameObject().AddComponent<SafeArea>();
  RectTransform* top = Rect("TopBar", &safe->transform(), {0, 1}, {1, 1}, {0, 0}, {0, 100});
  top->pivot = {0.5f, 1.0f};
  Step();
  EXPECT_NEAR(top->screenRect().max.y, 920.0f, 0.01f);
  EXPECT_NEAR(safe->screenRect().min.y, 40.0f, 0.01f);
}

}  // namespace
}  // namespace tr::test
