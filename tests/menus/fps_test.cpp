/*
 * Checks the frame-rate counter and the display that shows its numbers. Three tests hand frame
 * durations in seconds straight to AddFrame and read the whole-number rates left in the counter's
 * fields. One calls the display with chosen rates, and the last runs engine frames so that counter
 * and display, sharing one game object, work together.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"
#include "ui/fps_counter.h"
#include "ui/fps_display.h"

namespace tr::test {
namespace {

class FpsTest : public ::testing::Test {
 protected:
  FpsTest() {
    // Core types are registered before the first component is added.
    RegisterCoreTypes();
    object = engine.CreateGameObject("Fps");
    counter = object->AddComponent<FpsCounter>();
  }
  Engine engine;
  GameObject* object = nullptr;
  FpsCounter* counter = nullptr;
};

TEST_F(FpsTest, FreshRingCountsItsZerosUntilFilled) {
  counter->_frameRange = 4;
  counter->AddFrame(1.0f / 64.0f);
  // One 64 fps frame in a ring of four averages (64 + 0 + 0 + 0) / 4 = 16, and the lowest is one
  // of the three zeros.
  EXPECT_EQ(counter->AverageFPS, 16);
  EXPECT_EQ(counter->HighestPFS, 64);
  EXPECT_EQ(counter->LowersFPS, 0);
  for (int i = 0; i < 3; ++i) counter->AddFrame(1.0f / 64.0f);
  EXPECT_EQ(counter->AverageFPS, 64);
  EXPECT_EQ(counter->LowersFPS, 64);
}

TEST_F(FpsTest, RingKeepsOnlyTheRecentFrames) {
  counter->_frameRange = 3;
  for (float dt : {0.1f, 0.02f, 0.05f, 0.025f}) counter->AddFrame(dt);  // 10 falls out of the ring
  // Whole-number division: 110 / 3 gives 36.
  EXPECT_EQ(counter->AverageFPS, (50 + 20 + 40) / 3);
  EXPECT_EQ(counter->HighestPFS, 50);
  EXPECT_EQ(counter->LowersFPS, 20);
}

TEST_F(FpsTest, RangeBelowOneBecomesOneAndTimelessFramesAreSkipped) {
  counter->_frameRange = 0;
  counter->AddFrame(0.04f);
  EXPECT_EQ(counter->_frameRange, 1);
  EXPECT_EQ(counter->AverageFPS, 25);
  counter->AddFrame(0.0f);
  EXPECT_EQ(counter->AverageFPS, 25);
  counter->_frameRange = 2;  // a new range starts a fresh ring
  // 20 fps and one unfilled zero give (20 + 0) / 2 = 10; a leftover 25 would have made it 22.
  counter->AddFrame(0.05f);
  EXPECT_EQ(counter->AverageFPS, 10);
  EXPECT_EQ(counter->LowersFPS, 0);
}

TEST_F(FpsTest, DisplayShowsTwoDigitsColouredByThreshold) {
  const glm::vec4 green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, red{1, 0, 0, 1}, authored{0.5f, 0.5f, 0.5f, 1};
  auto* display = object->AddComponent<FpsDisplay>();
  auto* label = engine.CreateGameObject("Label")->AddComponent<Text>();
  // Listed from high to low, and the first threshold reached wins: 49 misses 50 and takes yellow's
  // 30.
  display->_fpsColors = {{green, 50}, {yellow, 30}, {red, 0}};

  struct Case {
    int fps;
    const char* text;
    glm::vec4 color;
  };
  for (const Case& c : {Case{120, "99", green}, Case{50, "50", green}, Case{49, "49", yellow}, Case{30, "30", yellow},
                        Case{29, "29", red}, Case{7, "07", red}, Case{-4, "00", red}}) {
    display->Display(*label, c.fps);
    EXPECT_EQ(label->text, c.text) << c.fps;
    EXPECT_EQ(label->color, c.color) << c.fps;
  }

  display->_fpsColors = {{green, 50}};
  label->color = authored;
  display->Display(*label, 20);
  EXPECT_EQ(label->color, authored) << "no threshold reached: the colour stays";
}

TEST_F(FpsTest, DisplayFollowsTheCounterEveryFrame) {
  auto* display = object->AddComponent<FpsDisplay>();
  auto* average = engine.CreateGameObject("Average")->AddComponent<Text>();
  auto* lowest = engine.CreateGameObject("Lowest")->AddComponent<Text>();
  display->_averageLabel = average;
  display->_lowestLabel = lowest;
  counter->_frameRange = 2;
  // Two samples fill the ring; with one missing, the average would be 16 and the lowest 0.
  engine.Frame(1.0f / 32.0f);
  engine.Frame(1.0f / 32.0f);
  EXPECT_EQ(average->text, "32");
  EXPECT_EQ(lowest->text, "32");
}

}  // namespace
}  // namespace tr::test
