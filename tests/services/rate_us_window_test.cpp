/*
 * Drives the rating dialog through its schedule, the outcomes of a rating and the colouring of its
 * submit button. The window is built by hand rather than from its template, starts closed, and is
 * then called directly by the tests. Results are read back from Prefs, the analytics events, the
 * log, and the static review and URL services. Time is faked by rewriting the stored time of the
 * last showing, so no test waits for hours to pass.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/format/culture_info.h"
#include "platform/format/date_time.h"
#include "platform/format/date_time_format.h"
#include "platform/sdk/app_info.h"
#include "platform/sdk/store_review.h"
#include "platform/sdk/url_opener.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/rate_us_window.h"
#include "services_fixture.h"
#include "ui/window_controller.h"

namespace tr::test {
namespace {

class RateUsTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The launch count and the URL requests are static and outlive the app of one test, so they
    // are cleared here; the tests compare them with absolute numbers.
    ReviewManager::Reset();
    UrlOpener::ClearRequests();
    AppInfo::SetIdentifier("com.twinroad.game");
    Engine& engine = app->engine();
    engine.CreateGameObject("Windows")->AddComponent<WindowController>();
    GameObject* object = engine.CreateGameObject("RateUs");
    window = object->AddComponent<RateUsWindow>();
    window->startLevel = 5;
    window->hoursPeriod = 24;
    // The order matters: the window takes the rating from a star's place in this list, so stars[0]
    // stands for 1 and stars[4] for 5.
    for (int i = 0; i < 5; ++i) {
      GameObject* star = engine.CreateGameObject("Star" + std::to_string(i + 1), &object->transform());
      star->AddComponent<Image>();
      window->stars.push_back(star->AddComponent<Button>());
    }
    GameObject* submit = engine.CreateGameObject("Submit", &object->transform());
    submit->AddComponent<Image>();
    window->submitButton = submit->AddComponent<Button>();
    window->warning = engine.CreateGameObject("Warning", &object->transform())->AddComponent<Text>();
    // The dialog counts as open when its object is active, so it has to start inactive for the
    // first IsOpen check to mean anything.
    object->SetActive(false);
    Frames(1);
  }
  // The current culture is shared by the whole process and a scheduled check switches it to en-US.
  // Without this the tests that start from the invariant culture would depend on the order of the
  // run.
  void TearDown() override {
    CultureInfo::SetCurrent(CultureInfo::Invariant());
    ServicesFixture::TearDown();
  }
  bool IsOpen() const { return window->gameObject().activeSelf(); }
  // Writes the time in en-US whatever the current culture is, because that is the form the window
  // reads back.
  static void StoreShownAgo(int hours) {
    Prefs::SetString(RateUsWindow::RATE_TIME,
                     DateTimeFormat::Format(DateTime::Now().AddSeconds(-hours * 3600), CultureInfo::EnUs()));
  }

  // Written exactly as the culture writes its general date-and-time form.
  static bool IsGeneralForm(const std::string& text, const CultureInfo& culture) {
    // Parsing alone would accept looser text; formatting the parsed value again and comparing also
    // catches different padding or another clock.
    auto parsed = DateTimeFormat::TryParse(text, culture);
    return parsed && DateTimeFormat::Format(*parsed, culture) == text;
  }

  RateUsWindow* window = nullptr;
};

TEST_F(RateUsTest, ScheduleOpensFromTheStartLevelThenAfterTheHours) {
  // Level 4 is below startLevel 5 and opens nothing. Level 5 opens the first showing, names itself
  // in the reason and brings the attempt count to 1.
  window->NotifyShowAvalible(4);
  EXPECT_FALSE(IsOpen());
  window->NotifyShowAvalible(5);
  ASSERT_TRUE(IsOpen());
  EXPECT_EQ(window->showReason, "level_5");
  EXPECT_EQ(Prefs::GetInt(RateUsWindow::RATE_ATTEMPT), 1);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the open dialog pauses the game";
  // The stored time is en-US's general form: month/day/year, 12-hour clock, AM/PM.
  const std::string stored = Prefs::GetString(RateUsWindow::RATE_TIME);
  EXPECT_TRUE(IsGeneralForm(stored, CultureInfo::EnUs())) << stored;
  EXPECT_TRUE(stored.ends_with(" AM") || stored.ends_with(" PM")) << stored;
  window->CloseWindow();
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // The period is 24 hours, so 23 falls one hour short and 24 is just enough. The time has to be
  // rewritten because the showing at level 5 stored the current one.
  StoreShownAgo(23);
  window->NotifyShowAvalible(9);
  EXPECT_FALSE(IsOpen()) << "23 hours are not enough";
  StoreShownAgo(24);
  window->NotifyShowAvalible(9);
  ASSERT_TRUE(IsOpen());
  EXPECT_EQ(window->showReason, "next_day");
  EXPECT_EQ(Prefs::GetInt(RateUsWindow::RATE_ATTEMPT), 2);
  window->CloseWindow();

  // An unreadable time falls back to the level rule; after the third showing only the
  // settings button opens it.
  Prefs::SetString(RateUsWindow::RATE_TIME, "yesterday-ish");
  window->NotifyShowAvalible(5);
  ASSERT_TRUE(IsOpen());
  EXPECT_EQ(Prefs::GetInt(RateUsWindow::RATE_ATTEMPT), 3);
  window->CloseWindow();
  // A hundred hours is well past the period, so what keeps the dialog closed at level 50 is the
  // attempt count of 3.
  StoreShownAgo(100);
  window->NotifyShowAvalible(50);
  EXPECT_FALSE(IsOpen());
  window->OpenRateUs();
  EXPECT_TRUE(IsOpen());
}

TEST_F(RateUsTest, TimeIsWrittenInTheCurrentCultureAndReadInEnUs) {
  // Before the first win the culture is the invariant one: 24-hour clock, two-digit fields.
  window->OpenRateUs();
  const std::string invariant = Prefs::GetString(RateUsWindow::RATE_TIME);
  EXPECT_TRUE(IsGeneralForm(invariant, CultureInfo::Invariant())) << invariant;
  EXPECT_FALSE(invariant.ends_with("M")) << "a 24-hour clock";
  window->CloseWindow();
  // With one attempt on record the hours decide, not the start level. The time was stored a moment
  // ago, so level 9 must not open the dialog; had the text been unreadable, the level rule would
  // have opened it.
  Prefs::SetInt(RateUsWindow::RATE_ATTEMPT, 1);
  window->NotifyShowAvalible(9);
  EXPECT_FALSE(IsOpen()) << "the invariant form still reads as the time of the last showing";
  EXPECT_EQ(CultureInfo::Current().Name(), "en-US");
}

TEST_F(RateUsTest, RatingOutcomes) {
  window->OpenRateUs();
  window->Submit();
  EXPECT_TRUE(IsOpen()) << "submitting without a star keeps the dialog";
  EXPECT_TRUE(window->warning->gameObject().activeSelf());
  window->CloseWindow();
  // Closing without a star still sends one event, with a result of 0, but stores no rating.
  auto closed = Events("rate_us");
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(Param(closed[0], "show_reason"), "settings");
  EXPECT_EQ(Param(closed[0], "rate_result"), "0");
  EXPECT_FALSE(Prefs::HasKey(RateUsWindow::RATE_STARS));

  window->OpenRateUs();
  // Index 3 is the fourth star. Choosing it also takes away the warning left by the empty submit,
  // even though the dialog was closed and opened in between.
  window->stars[3]->Press();
  EXPECT_EQ(window->rating, 4);
  EXPECT_FALSE(window->warning->gameObject().activeSelf());
  window->Submit();
  Frames(3);
  EXPECT_EQ(Prefs::GetInt(RateUsWindow::RATE_STARS), 4);
  EXPECT_EQ(ReviewManager::LaunchCount(), 0) << "four stars do not lead to the store";
  window->NotifyShowAvalible(99);
  EXPECT_FALSE(IsOpen()) << "a rating ends the schedule";
  EXPECT_TRUE(Logged("[Rate us] \n[show_reason] = settings\n[rate_result] = 4\n"));
}

// The submit button looks disabled until a star is chosen, then in its normal colour, once.
TEST_F(RateUsTest, SubmitShowsItsDisabledThenItsNormalColour) {
  const glm::vec4 normal{0.23f, 0.52f, 0.95f, 1.0f};
  const glm::vec4 disabled{0.72f, 0.76f, 0.86f, 1.0f};
  window->submitButton->colors.normalColor = normal;
  window->submitButton->colors.disabledColor = disabled;
  auto* face = window->submitButton->GetComponent<Image>();
  // What the player sees is the image's own colour times the button's tint. If the normal colour
  // were applied to both, its red of 0.23 would come out as about 0.05 and the comparison would
  // fail. UpdateVisuals is called by hand because no frame runs here.
  auto shown = [&] {
    window->submitButton->UpdateVisuals();
    return face->color * face->tint();
  };
  window->OpenRateUs();
  EXPECT_EQ(shown(), disabled);
  window->stars[2]->Press();
  EXPECT_EQ(shown(), normal);
}

TEST_F(RateUsTest, FiveStarsLeadToTheReviewAndToTheStorePageWhenItFails) {
  StartManager();  // hosts the review after the window has closed
  struct Case {
    ReviewErrorCode launch;
    const char* line;
    bool storePage;
  };
  for (Case c : {Case{ReviewErrorCode::NoError, "[REDIRECT] To Rating manager com.twinroad.game", false},
                 Case{ReviewErrorCode::Unknown, "[REDIRECT] To market com.twinroad.game", true}}) {
    SCOPED_TRACE(c.line);
    // Requests are cleared for each case so that the size check counts this case alone, whereas
    // the launch count adds up over both and ends at 2, the failed launch included.
    UrlOpener::ClearRequests();
    ReviewManager::SetLaunchOutcome(c.launch);
    window->OpenRateUs();
    Frames(2);  // the review flow is prepared while the dialog is open
    window->SetRating(5);
    window->Submit();
    Frames(3);
    EXPECT_TRUE(Logged(c.line));
    ASSERT_EQ(UrlOpener::Requests().size(), c.storePage ? 1u : 0u);
    if (c.storePage) {
      EXPECT_EQ(UrlOpener::Requests()[0].url, "market://details?id=com.twinroad.game");
    }
  }
  EXPECT_EQ(ReviewManager::LaunchCount(), 2);
}

}  // namespace
}  // namespace tr::test
