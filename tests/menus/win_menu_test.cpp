/*
 * Checks the win screen, first its star and percent rules as plain functions, then the screen
 * placed from its template. InitView adds the diamonds to the balance at once, while stars light
 * up and diamond copies fly to the counter over the following frames. The balance can therefore be
 * read straight away, but the counter's text only after enough frames, which CounterFor runs while
 * noting each change. Seven diamonds belong to a star, and most of the expected sums follow from
 * that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/math/random.h"
#include "platform/sdk/haptics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens_fixture.h"
#include "ui/resource_presenter.h"
#include "ui/win_menu.h"

namespace tr::test {
namespace {

TEST(WinMenuRules, StarsFromScoreAgainstReference) {
  struct Case {
    int score, reference, stars;
  };
  // The cases follow the points missing, not the ratio: 4 of 7 earns two stars while 7 of 11, a
  // higher share, earns one. Three points short still gives two stars, four short gives one.
  for (const Case& c : {Case{11, 11, 3}, Case{14, 11, 3}, Case{8, 11, 2}, Case{10, 11, 2}, Case{7, 11, 1},
                        Case{1, 30, 1}, Case{7, 7, 3}, Case{4, 7, 2}, Case{3, 7, 1}}) {
    EXPECT_EQ(WinMenu::CalculateStars(c.score, c.reference), c.stars) << c.score << " of " << c.reference;
  }
}

TEST(WinMenuRules, PercentStaysInItsBandAroundTheProgress) {
  // GetPercent has a random part, and a fixed seed makes a failure repeatable.
  Random::Seed(7);
  for (int i = 0; i < 400; ++i) {
    // Steps through 0, 0.05 and so on up to 1, so 400 rounds try every value at least 19 times.
    float progress = static_cast<float>(i % 21) / 20.0f;
    float percent = WinMenu::GetPercent(progress);
    EXPECT_EQ(percent, std::trunc(percent));
    EXPECT_GE(percent, 50.0f);
    EXPECT_LE(percent, 95.0f);
    float centre = 50.0f + 45.0f * progress;
    // The result is cut to a whole number, so the lower bound is rounded down as well. At progress
    // 0.5 the centre is 72.5 and the range before cutting 70.925 to 74.075, which allows 70 to 74.
    EXPECT_GE(percent, std::floor(std::max(50.0f, centre - 1.575f)) - 0.001f) << progress;
    EXPECT_LE(percent, std::min(95.0f, centre + 1.575f) + 0.001f) << progress;
  }
  // Progress outside 0 to 1 is held at the ends of the range.
  EXPECT_EQ(WinMenu::GetPercent(1.5f), 95.0f);
  EXPECT_EQ(WinMenu::GetPercent(-1.0f), 50.0f);
}

// The win screen from its template, with a balance of 100 diamonds.
class WinMenuTest : public ScreensFixture {
 protected:
  WinMenuTest() {
    // The balance is set before the screen is placed, so the counter starts from 100. Haptics are
    // cleared below so that later counts hold only what the payout causes.
    context->Diamonds->SetValue(100);
    screen = Place("templates/menus/win_menu.json");
    menu = screen->GetComponent<WinMenu>();
    counter = menu->diamonds->diamonds.Get();
    Haptics::ClearPlayed();
    Frames(1);
  }
  // The counter's texts as they change, frame by frame, for `seconds` of real time.
  std::vector<std::string> CounterFor(float seconds) {
    std::vector<std::string> shown;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      Frames(1);
      // Repeats in a row are dropped, so the list holds the text after the first frame and then
      // its changes.
      if (shown.empty() || shown.back() != counter->text) shown.push_back(counter->text);
    }
    return shown;
  }
  // Copies of the counter's diamond flying under the screen.
  int Flying() const {
    int flying = 0;
    // Copies are told apart by name: the counter's own icon lacks the "(Clone)" ending and is not
    // counted.
    for (Transform* child : screen->transform().children()) flying += child->gameObject().name() == "Icon(Clone)" ? 1 : 0;
    return flying;
  }
  int Lit() const {
    int lit = 0;
    for (const auto& star : menu->stars) lit += star->sprite == menu->activeStar ? 1 : 0;
    return lit;
  }

  GameObject* screen = nullptr;
  WinMenu* menu = nullptr;
  Text* counter = nullptr;
};

TEST_F(WinMenuTest, ReachingTheReferencePaysThreeStarsCountedUpOneByOne) {
  menu->InitView(13, 13, 6);
  EXPECT_TRUE(screen->activeSelf());
  // Three stars at seven diamonds make 21 on top of 100.
  EXPECT_EQ(context->Diamonds->Value(), 121) << "paid at once";
  EXPECT_FALSE(menu->percent->transform().parent()->gameObject().activeSelf());

  // Stars come in real time: a window holding the game still changes nothing.
  Time::SetTimeScale(0.0f);
  Frames(2);
  EXPECT_EQ(counter->text, "100");
  // The first star is still dark after 24 frames and lit after 26; the second is lit 24 frames
  // later.
  Frames(22);
  EXPECT_EQ(Lit(), 0);
  Frames(2);
  EXPECT_EQ(Lit(), 1);
  EXPECT_EQ(Flying(), 7);
  Frames(24);
  EXPECT_EQ(Lit(), 2);
  std::vector<std::string> shown = CounterFor(4.0f);
  EXPECT_EQ(Lit(), 3);
  // One up per arriving diamond; the stars' flights overlap, so a frame may see two or three.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "100");
  // Starting at 99 lets the first text, 100, pass the check for strictly rising values.
  int previous = 99;
  for (const std::string& text : shown) {
    int value = std::stoi(text);
    EXPECT_GT(value, previous);
    EXPECT_LE(value - previous, 3);
    previous = value;
  }
  EXPECT_EQ(shown.back(), "121");
  EXPECT_EQ(menu->processDiamonds, 0);
  // One pulse for each of the 21 diamonds.
  EXPECT_EQ(Haptics::Played().size(), 21u);
  // The flying copies are gone; the counter's own diamond stays.
  EXPECT_EQ(Flying(), 0);
}

TEST_F(WinMenuTest, FallingShortShowsThePercentAndFewerStars) {
  struct Case {
    int score, reference, stars;
  };
  for (const Case& c : {Case{9, 11, 2}, Case{7, 11, 1}}) {
    menu->InitView(c.score, c.reference, 3);
    float progress = static_cast<float>(c.score) / static_cast<float>(c.reference);
    int shown = std::stoi(menu->percent->text);
    EXPECT_EQ(menu->percent->text, std::to_string(shown) + " %");
    // Cutting to a whole number takes off less than 1 and the random part at most 1.575, together
    // under 2.6. For 9 of 11 the centre is about 86.8.
    EXPECT_NEAR(shown, 50.0f + 45.0f * progress, 2.6f) << c.score;
    EXPECT_TRUE(menu->percent->transform().parent()->gameObject().activeSelf());
    CounterFor(4.0f);
    EXPECT_EQ(Lit(), c.stars);
    EXPECT_EQ(counter->text, std::to_string(context->Diamonds->Value()));
    // The sprites are cleared so that stars lit here are not counted again in the next case.
    for (const auto& star : menu->stars) star->sprite = AssetRef<Sprite>();
  }
  // Two stars and then one star: 14 and 7 diamonds.
  EXPECT_EQ(context->Diamonds->Value(), 100 + 14 + 7);
}

TEST_F(WinMenuTest, WithTwoStarImagesOnlyTheirDiamondsFlyButAllArePaid) {
  // One image fewer removes its seven flights and pulses, but the payment follows the stars
  // earned.
  menu->stars.pop_back();
  menu->InitView(11, 11, 2);
  CounterFor(4.0f);
  EXPECT_EQ(Lit(), 2);
  EXPECT_EQ(Haptics::Played().size(), 14u);
  EXPECT_EQ(context->Diamonds->Value(), 121);
  EXPECT_EQ(counter->text, "114") << "the seven of the missing star never arrive";
}

TEST_F(WinMenuTest, ShopIsOfferedFromLevelTenAndPromptedOnceAtThirteen) {
  int prompts = 0;
  menu->shopWinPrompt.AddListener([&prompts](const EventArg&) { ++prompts; });
  struct Case {
    int current, lastOpen;
    bool offered;
    int prompts;
  };
  // The prompts column is a running total. With a current level of 13, nothing is prompted while
  // level 14 is already open, and one prompt comes when 13 is the last open level.
  for (const Case& c : {Case{9, 9, false, 0}, Case{10, 10, true, 0}, Case{13, 14, true, 0}, Case{13, 13, true, 1}}) {
    // Switched off before each case, so an active button must come from this InitView call.
    menu->shopButton->SetActive(false);
    manager->Progress().Data().currentLevel = c.current;
    manager->Progress().Data().lastOpenLevel = c.lastOpen;
    menu->InitView(5, 11, c.current);
    EXPECT_EQ(menu->shopButton->activeSelf(), c.offered) << c.lastOpen;
    EXPECT_EQ(prompts, c.prompts) << c.lastOpen;
  }
}

TEST_F(WinMenuTest, ButtonsCanBeBlockedFromSceneEvents) {
  menu->SetButtonsInteraction(false);
  for (const auto& button : menu->blockedButtons) EXPECT_FALSE(button->interactable);
  menu->SetButtonsInteraction(true);
  for (const auto& button : menu->blockedButtons) EXPECT_TRUE(button->interactable);
}

}  // namespace
}  // namespace tr::test
