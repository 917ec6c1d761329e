#include <memory>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "run/finish_input.h"
#include "run/loose_input.h"
#include "run/raw_tap_input.h"
#include "run/slave_input.h"
#include "run/hold_input.h"
#include "run/swipe_input.h"
#include "run/tap_input.h"
#include "run/user_input.h"

namespace tr {
namespace {

class InputAxisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    RegisterUiTypes();
    Input::Reset();
    Input::SetScreenSize({1080.0f, 1920.0f});
    engine.AddSystem(std::make_unique<UiSystem>(engine));
    canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override { Input::Reset(); }
  // An image covering the bottom-left corner of the screen, on `layer`.
  void Button(int layer) {
    GameObject* go = engine.CreateGameObject("Button", &canvas->transform());
    go->SetLayer(layer);
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.0f);
    rect->sizeDelta = {200.0f, 200.0f};
    go->AddComponent<Image>();
    // One frame lets the engine process the new objects before a press is tested against them.
    engine.Frame(1.0f / 60);
  }
  // The press as a frame sees it, before the frame's own clear.
  void Press(glm::vec2 at) {
    Input::BeginFrame();
    Input::PointerPress(at);
  }
  void NextFrame() {
    Input::BeginFrame();
    // Lifts the finger where it stands. Coming after the clear, the release belongs to the new
    // frame.
    Input::PointerRelease(Input::mousePosition());
  }
  Engine engine;
  GameObject* canvas = nullptr;
};

TEST_F(InputAxisTest, SwipeMapsThePointerBetweenTheMargins) {
  SwipeInput swipe(7.0f, 200.0f);
  // Margins of 200 leave 680 of the 1080 pixels: x = 370 gives 170 / 680 = 0.25, and positions
  // inside a margin are held at 0 or 1.
  const std::pair<float, float> cases[] = {{0, 0}, {200, 0}, {540, 0.5f}, {880, 1}, {1080, 1}, {370, 0.25f}};
  for (auto [x, expected] : cases) {
    Input::PointerMove({x, 500});
    EXPECT_FLOAT_EQ(swipe.value(), expected) << x;
  }
  EXPECT_EQ(swipe.speed(), 7.0f);
  // The usable width would be 300 - 400 = -100, and the axis must still answer 0.
  Input::SetScreenSize({300.0f, 600.0f});  // margins wider than the screen
  EXPECT_EQ(swipe.value(), 0.0f);
}

TEST_F(InputAxisTest, HoldIsApartWhileTheFingerIsDown) {
  HoldInput hold(3.0f);
  EXPECT_EQ(hold.value(), 0.0f);
  Press({500, 500});
  EXPECT_EQ(hold.value(), 1.0f);
  NextFrame();
  EXPECT_EQ(hold.value(), 0.0f);
}

TEST_F(InputAxisTest, TapTogglesOnPressesThatMissTheInterface) {
  Button(5);
  TapInput tap(1.0f);
  Press({100, 100});  // on the button
  EXPECT_EQ(tap.value(), 0.0f);
  NextFrame();
  // The button spans 0 to 200 on both axes, so this press misses it and flips the axis.
  Press({700, 900});
  EXPECT_EQ(tap.value(), 1.0f);
  NextFrame();
  EXPECT_EQ(tap.value(), 1.0f) << "no new press, no toggle";
  Press({700, 900});
  EXPECT_EQ(tap.value(), 0.0f);
}

TEST_F(InputAxisTest, TutorialTapPassesThroughInterfaceOnLayerTwoOnly) {
  Button(2);
  RawTapInput raw(5.125f);
  Press({100, 100});
  EXPECT_EQ(raw.value(), 1.0f);
  // One press, judged by four queries: the image on layer 2 blocks the plain ones, while
  // SafeInputPass lets through just the layer it is given.
  EXPECT_FALSE(Tools::UserInput::InputPass());
  EXPECT_TRUE(Tools::UserInput::SafeInputPass(2));
  EXPECT_FALSE(Tools::UserInput::SafeInputPass(5));
  EXPECT_FALSE(Tools::UserInput::GetMouseDown());
}

// A click whose press and release come in one frame (a quick mouse click) closes its menu before
// the game reads the press: the press still belongs to the interface.
TEST_F(InputAxisTest, APressOnAnElementThatClosedInTheSameFrameStaysTheInterfaces) {
  Button(5);
  GameObject* button = &canvas->transform().GetChild(0)->gameObject();
  TapInput tap(1.0f);
  RawTapInput raw(5.125f);
  Press({100, 100});
  engine.Frame(1.0f / 60);  // the interface routes the press
  button->SetActive(false);  // and the click closes the menu
  EXPECT_EQ(tap.value(), 0.0f);
  EXPECT_EQ(raw.value(), 0.0f);
  NextFrame();
  engine.Frame(1.0f / 60);
  Press({100, 100});  // nothing there now: the press is the game's
  engine.Frame(1.0f / 60);
  EXPECT_EQ(tap.value(), 1.0f);
}

TEST_F(InputAxisTest, FixedAxes) {
  EXPECT_EQ(SlaveInput(4.0f).value(), 0.0f);
  EXPECT_EQ(SlaveInput(4.0f).speed(), 4.0f);
  EXPECT_FLOAT_EQ(LooseInput(0.7f).value(), 0.7f);
  EXPECT_EQ(LooseInput(0.7f).speed(), 0.0f);
  EXPECT_EQ(FinishInput(9.0f).value(), 0.0f);
  // The touch count is written straight into the state, without simulating fingers.
  Input::State().touchCount = 2;
  EXPECT_FALSE(Tools::UserInput::IsOneTap());
  Input::State().touchCount = 1;
  EXPECT_TRUE(Tools::UserInput::IsOneTap());
}

}  // namespace
}  // namespace tr
