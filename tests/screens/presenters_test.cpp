/*
 * Checks two HUD presenters against the text, slider and toggles they drive. The balance tests
 * change Diamonds on a GameContext and read the label straight after, with no frame in between, so
 * the presenter has to react to the change itself. The score tests call HiscorePresenter directly
 * and compare the slider's fill with the number of lit stars. Both fixtures build on ScreensTest,
 * whose engine holds the objects, and wire the presenters' fields by hand.
 */
#include "level_flow/game_context.h"
#include "level_flow/register_level_flow_types.h"
#include "persistence/currency.h"
#include "platform/core/log.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "screens_fixture.h"
#include "ui/hiscore_presenter.h"
#include "ui/resource_presenter.h"

namespace tr::test {
namespace {

class ResourcePresenterTest : public ScreensTest {
 protected:
  // The context exists before the counter, and the label is assigned before the frame runs. The
  // first test expects "0" without stepping again, so the first text has to be in place by the end
  // of this frame.
  void SetUp() override {
    ScreensTest::SetUp();
    context = Make<GameContext>("Game Context");
    label = Make<Text>("Diamonds");
    counter = label->gameObject().AddComponent<ResourcePresenter>();
    counter->diamonds = label;
    Frames();
  }
  void TearDown() override {
    engine.Destroy(&context->gameObject());
    Frames();
    ScreensTest::TearDown();
  }
  GameContext* context = nullptr;
  Text* label = nullptr;
  ResourcePresenter* counter = nullptr;
};

TEST_F(ResourcePresenterTest, TheCounterFollowsTheBalance) {
  EXPECT_EQ(label->text, "0");
  context->Diamonds->SetValue(12);
  EXPECT_EQ(label->text, "12");
  context->Diamonds->SetCurrentValue(7);  // collected in this level: shown on top of the balance
  EXPECT_EQ(label->text, "19");
  counter->ForceSetText("<b>3</b>");
  EXPECT_EQ(label->text, "<b>3</b>");
}

// Each enable attaches once and each disable detaches, so a change shows once.
TEST_F(ResourcePresenterTest, HidingAndShowingAttachesOnceAtATime) {
  // The counter attached once during SetUp, before this mark. Counting from here leaves that one
  // out, so three rounds give three "sub" and three "unsub" lines.
  std::size_t mark = Log::Mark();
  for (int i = 0; i < 3; ++i) {
    counter->gameObject().SetActive(false);
    // A new value each round keeps an old text from passing for a fresh one: in the second round
    // the hidden label still reads "100" while the balance is 101.
    context->Diamonds->SetValue(100 + i);
    EXPECT_NE(label->text, std::to_string(100 + i));  // hidden: not following
    counter->gameObject().SetActive(true);
    EXPECT_EQ(label->text, std::to_string(100 + i));  // shown again: the balance at once
  }
  int updates = 0;
  context->Diamonds->OnValueChange.Add([&](int) { ++updates; });
  context->Diamonds->SetValue(5);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(label->text, "5");
  int subs = 0, unsubs = 0;
  for (const LogLine& line : Log::Since(mark)) {
    subs += line.text == "Diamonds > sub";
    unsubs += line.text == "Diamonds > unsub";
  }
  EXPECT_EQ(subs, 3);
  EXPECT_EQ(unsubs, 3);
}

TEST_F(ScreensTest, ACounterWithoutAGameContextStaysQuiet) {
  auto* label = Make<Text>("Diamonds");
  // A text the counter would not write for an empty balance, which shows as "0", so a stray write
  // would be noticed.
  label->text = "-";
  auto* counter = label->gameObject().AddComponent<ResourcePresenter>();
  counter->diamonds = label;
  Frames();
  EXPECT_EQ(label->text, "-");
  EXPECT_FALSE(counter->isSubscribed());
}

class HiscorePresenterTest : public ScreensTest {
 protected:
  // The stars start switched off so that Lit() counts only what the presenter lights. The 11 given
  // to Init is what scores are measured against: a score of 8 fills 8/11 of the slider.
  void SetUp() override {
    ScreensTest::SetUp();
    hud = Make<HiscorePresenter>("Hiscore");
    slider = Make<Slider>("Progress", &hud->transform());
    for (int i = 0; i < 3; ++i) {
      auto* star = Make<Toggle>("Star" + std::to_string(i), &hud->transform());
      star->isOn = false;
      hud->stars.emplace_back(star);
    }
    hud->progress = slider;
    hud->useSlider = true;
    hud->Init(4, 11);
  }
  int Lit() const {
    int lit = 0;
    for (const auto& star : hud->stars) lit += star->isOn;
    return lit;
  }
  HiscorePresenter* hud = nullptr;
  Slider* slider = nullptr;
};

TEST_F(HiscorePresenterTest, ProgressFillsTheSliderAndLightsTheStars) {
  // All cases run on one presenter, and the score falls after 12, so stars must go out as well as
  // light. 12 of 11 is held at a full slider. 8/11 (about 0.73) lights two stars and 7/11 (about
  // 0.64) only one, so the second star's threshold lies between them; 1/11 is already enough for
  // the first.
  struct Case {
    int score;
    float fill;
    int stars;
  } cases[] = {{11, 1.0f, 3}, {12, 1.0f, 3}, {8, 8.0f / 11.0f, 2}, {7, 7.0f / 11.0f, 1}, {1, 1.0f / 11.0f, 1}};
  for (const Case& c : cases) {
    hud->UpdateCurrentScore(c.score);
    EXPECT_NEAR(slider->value, c.fill, 1e-5f) << c.score;
    EXPECT_EQ(Lit(), c.stars) << c.score;
    EXPECT_TRUE(hud->stars[0]->isOn) << "stars light from the first";
  }
}

TEST_F(HiscorePresenterTest, WithoutTheSliderScoresChangeNothing) {
  hud->useSlider = false;
  hud->UpdateCurrentScore(11);
  EXPECT_EQ(slider->value, 0.0f);
  EXPECT_EQ(Lit(), 0);
}

TEST_F(HiscorePresenterTest, ThePictureShowsOnlyOnceThereIsABestResult) {
  auto* picture = Make<RawImage>("Picture", &hud->transform());
  hud->picture = picture;
  // Init runs a second time here, replacing the best result of 4 from SetUp with 0 now that the
  // picture is assigned.
  hud->Init(0, 11);
  EXPECT_FALSE(picture->enabled());
  hud->UpdateHighscore(4);
  EXPECT_TRUE(picture->enabled());
}

TEST_F(HiscorePresenterTest, ARoadWithoutATopLevelShowsNoProgress) {
  // With a top of 0 there is no fraction to take of a score of 3, so the slider must stay at 0 and
  // the stars dark.
  hud->Init(2, 0);
  hud->UpdateCurrentScore(3);
  EXPECT_EQ(slider->value, 0.0f);
  EXPECT_EQ(Lit(), 0);
  EXPECT_EQ(hud->target->isRenderTarget, true);  // a texture of its own when none is authored
}

}  // namespace
}  // namespace tr::test
