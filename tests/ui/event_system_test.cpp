/*
 * Checks which objects a pointer position hits, in what order, and which button gets the click
 * that follows. Tests build overlapping panels and buttons on the fixture's canvas, then send
 * presses and releases through the input state and read click counters, button states and tints.
 * Positions given to Screen are canvas units from the centre, so they compare directly with the
 * positions and sizes of the panels.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "ui_fixture.h"

namespace tr::test {
namespace {

class EventSystemTest : public UiFixture {};

// Keeps the order of the hits, so one comparison checks both which objects were hit and how they
// are stacked.
std::vector<std::string> HitNames(const std::vector<RaycastResult>& hits) {
  std::vector<std::string> names;
  for (const auto& hit : hits) names.push_back(hit.gameObject->name());
  return names;
}

TEST_F(EventSystemTest, RaycastReportsHitsTopmostFirstWithTheirObjects) {
  Image* back = Panel("Back", {0, 0}, {600, 600});
  Image* front = Panel("Front", {100, 0}, {300, 300});
  Image* label = Panel("Label", {0, 0}, {100, 100}, glm::vec4(1.0f), &front->transform());
  label->gameObject().SetLayer(2);
  Image* noTarget = Panel("NoTarget", {100, 0}, {50, 50});
  noTarget->raycastTarget = false;
  Image* groupHidden = Panel("GroupHidden", {100, 0}, {50, 50});
  groupHidden->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  GameObject* overlay = engine.CreateGameObject("Overlay");
  overlay->AddComponent<Canvas>()->sortOrder = 5;
  Panel("Popup", {150, 0}, {100, 100}, glm::vec4(1.0f), &overlay->transform());
  (void)back;

  EventSystem& events = ui->eventSystem();
  // x = 120 lies inside all six panels: Popup spans 100 to 200, Label 50 to 150, Front -50 to 250,
  // Back -300 to 300, and the two small ones 75 to 125. Those two must be missing from the result,
  // one for its own flag and one for its group's.
  auto hits = events.RaycastAll(Screen({120, 0}));
  EXPECT_EQ(HitNames(hits), (std::vector<std::string>{"Popup", "Label", "Front", "Back"}));
  EXPECT_EQ(hits[1].gameObject->layer(), 2);
  EXPECT_EQ(HitNames(events.RaycastAll(Screen({-250, 0}))), std::vector<std::string>{"Back"});
  EXPECT_TRUE(events.RaycastAll(Screen({0, 400})).empty());

  // Sibling order decides among siblings: moving the back panel last puts it on top.
  back->transform().SetAsLastSibling();
  // Index 1 and not 0, because Popup's canvas has the higher sort order and sibling order does not
  // reach across canvases.
  EXPECT_EQ(HitNames(events.RaycastAll(Screen({120, 0})))[1], "Back");
}

TEST_F(EventSystemTest, ClickGoesToTheButtonUnderTheTopmostHitOnly) {
  int underneath = 0, onTop = 0;
  MakeButton("Underneath", {0, 0}, {400, 200}, &underneath);
  Button* top = MakeButton("OnTop", {0, 0}, {200, 100}, &onTop);
  Panel("Icon", {0, 0}, {50, 50}, glm::vec4(1.0f), &top->transform());  // the hit climbs to its button

  Tap(Screen({0, 0}));
  EXPECT_EQ(onTop, 1);
  EXPECT_EQ(underneath, 0);
  // 150 is outside the upper button, which ends at 100, but inside the lower one, which ends at
  // 200.
  Tap(Screen({150, 0}));
  EXPECT_EQ(underneath, 1);

  // A panel over both swallows the press (a modal window).
  Panel("Modal", {0, 0}, {1080, 1920}, glm::vec4(0, 0, 0, 0.5f));
  Tap(Screen({0, 0}));
  // The sum is still 2 from the earlier taps, so neither button got this one.
  EXPECT_EQ(onTop + underneath, 2);
  EXPECT_TRUE(ui->eventSystem().IsPointerOverUI());
}

TEST_F(EventSystemTest, DisabledButtonTakesNoClickAndStillBlocksWhatIsBelow) {
  int clicks = 0, below = 0;
  MakeButton("Below", {0, 0}, {400, 400}, &below);
  Button* button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
  button->interactable = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(button->state(), Selectable::State::Disabled);
  EXPECT_EQ(button->targetGraphic->tint(), button->colors.disabledColor);

  // A canvas group that is not interactable disables the buttons in it too.
  button->interactable = true;
  button->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  button->gameObject().GetComponent<CanvasGroup>()->interactable = true;
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButtonAndTintsWhilePressed) {
  int a = 0, b = 0;
  Button* first = MakeButton("A", {-200, 0}, {200, 100}, &a);
  MakeButton("B", {200, 0}, {200, 100}, &b);
  first->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};

  Press(Screen({-200, 0}));
  EXPECT_EQ(first->state(), Selectable::State::Pressed);
  EXPECT_EQ(first->targetGraphic->tint(), first->colors.pressedColor);
  Release(Screen({200, 0}));  // slid off onto B
  EXPECT_EQ(a + b, 0);

  // Press and release within one frame (the automation driver's tap) is a click.
  Input::BeginFrame();
  Input::PointerPress(Screen({-200, 0}));
  Input::PointerRelease(Screen({-200, 0}));
  Frame();
  EXPECT_EQ(a, 1);
}

TEST_F(EventSystemTest, ADestroyedButtonIsNoLongerHit) {
  int clicks = 0;
  Button* button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
  Press(Screen({0, 0}));
  // Destroyed between press and release, when the event system has already taken the press; the
  // release must neither click nor hit the button.
  tr::Destroy(&button->gameObject());
  Release(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(ui->eventSystem().RaycastAll(Screen({0, 0})).empty());
}

}  // namespace
}  // namespace tr::test
