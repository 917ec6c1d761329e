/*
 * Tests the advert manager together with the real ads SDK, analytics log, input and clock, inside
 * an app that is stepped frame by frame. A typical test starts the manager, queues an outcome for
 * the network, asks for an interstitial or a rewarded advert and runs frames until it has gone,
 * then checks callbacks, reported events and the pacing time. Because SDK callbacks arrive at
 * frame boundaries, a frame or two is run after an advert closes. The consent tests at the end
 * cover the dialog that stands between SDK start and the first advert load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/sdk/scripted_ads.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "services/privacy_policy.h"
#include "services/safe_zone.h"
#include "platform/sdk/ads_overlay.h"
#include "platform/ui/text.h"
#include "ui/service_menu.h"
#include "ui/window_controller.h"
#include "services_fixture.h"

namespace tr::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class AdManagerTest : public ServicesFixture {
 protected:
  // Shows an interstitial that plays to its end and closes; returns when it has.
  void WatchInterstitial(const std::string& place = "level_complete") {
    // Queued before the request, so that this show is the one to take the outcome.
    ScriptedAds::PushOutcome(AdOutcome::Watched);
    manager->TryShowInterstitial(place);
    ASSERT_NE(AdsSdk::Showing(), nullptr);
    ASSERT_TRUE(RunUntil([] { return AdsSdk::Showing() == nullptr; }));
    // The advert is already gone from the SDK here, but its hidden callback needs a frame boundary
    // to reach the manager.
    Frames(1);
  }
  // Rewarded adverts report the same event name, so the type parameter has to be compared too.
  int interstitialsStarted() const {
    int n = 0;
    for (auto& e : Events("video_ads_started"))
      if (Param(e, "ad_type") == "interstitial") ++n;
    return n;
  }
};

TEST_F(AdManagerTest, StartsTheSdkOnceAndTheFormatsAfterIt) {
  StartManager();
  EXPECT_EQ(AdManager::Instance.Get(), manager);
  EXPECT_FALSE(manager->isLoaded) << "the formats wait for the SDK's callback";
  // Held through a Ref because the object destroys itself in the next frame; the handle then tests
  // false, where a raw pointer would dangle.
  Ref<GameObject> second = app->engine().CreateGameObject("Second");
  second->AddComponent<AdManager>();
  Frames(1);
  EXPECT_FALSE(second) << "a later manager removes itself";
  EXPECT_EQ(AdManager::Instance.Get(), manager);
  EXPECT_TRUE(manager->isLoaded);
  std::vector<std::string> adLines;
  for (const auto& text : LogTexts())
    if (text.rfind("[AD] ", 0) == 0) adLines.push_back(text);
  // The list must match exactly: one init and one completion, so the second manager logged
  // neither.
  EXPECT_THAT(adLines, ElementsAre("[AD] Zumavo init...", "[AD] Zumavo init complete!"));
}

TEST_F(AdManagerTest, BannerHeightHasAFloorOf50AndRaisesItsEvent) {
  struct Case {
    float screenWidth;
    float height;  // 50 units on a phone 360 wide
  };
  // 288 * 50 / 360 gives 40, which the floor lifts to 50; 540 * 50 / 360 gives 75, above the floor
  // and left alone.
  for (Case c : {Case{288.0f, 50.0f}, Case{540.0f, 75.0f}}) {
    SCOPED_TRACE(c.screenWidth);
    // Each case needs a new app and manager, so the fixture is taken down and set up by hand
    // between the pair of calls gtest makes itself.
    TearDown();
    SetUp();
    // A portrait screen of 9 to 16, which makes the width the short side that the banner height is
    // worked out from.
    Input::SetScreenSize({c.screenWidth, c.screenWidth * 16.0f / 9.0f});
    StartManager();
    int changes = 0;
    Frames(1);
    manager->OnBannerChange.Add([&] { ++changes; });
    EXPECT_EQ(manager->BannerHeigth(), 0.0f) << "nothing is kept free before the banner loads";
    // The height is read after the event, so this also shows that the new value is in place by the
    // time listeners have run.
    ASSERT_TRUE(RunUntil([&] { return changes > 0; }));
    EXPECT_EQ(manager->BannerHeigth(), c.height);
    EXPECT_TRUE(AdsSdk::BannerVisible());
  }
}

TEST_F(AdManagerTest, SafeZoneKeepsItsPanelAboveTheBanner) {
  Input::SetScreenSize({540.0f, 960.0f});
  StartManager();
  Engine& engine = app->engine();
  GameObject* canvasObject = engine.CreateGameObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  auto* canvas = canvasObject->AddComponent<Canvas>();
  GameObject* panel = engine.CreateGameObject("Panel", &canvasObject->transform());
  auto* rect = panel->AddComponent<RectTransform>();
  rect->Stretch();
  panel->SetActive(false);  // its fields are set before it wakes, as a scene's are
  panel->AddComponent<SafeZone>()->useBanner = true;
  panel->SetActive(true);
  Frames(1);
  EXPECT_EQ(rect->offsetMin().y, 0.0f) << "no banner yet, nothing kept free";
  ASSERT_TRUE(RunUntil([&] { return manager->BannerHeigth() > 0.0f; }));
  // 75 pixels of banner in canvas units.
  EXPECT_NEAR(rect->offsetMin().y, 75.0f / canvas->ScaleFactorFor({540.0f, 960.0f}), 0.01f);
  // The banner sits at the bottom, so the panel's top edge doesn't move.
  EXPECT_EQ(rect->offsetMax().y, 0.0f);
}

TEST_F(AdManagerTest, InterstitialPacingIsStrictAfterTheLastClose) {
  StartLoaded();
  WatchInterstitial();
  ASSERT_EQ(interstitialsStarted(), 1) << "with the pacing value at 0 the first advert shows";
  // The next advert must be loaded before the pacing is tried; otherwise the refusal below could
  // come from having nothing to show.
  ASSERT_TRUE(RunUntil([] { return AdsSdk::IsInterstitialReady("inter"); }));

  const float boundary = manager->nextPossibleAd;
  // The comparison is strict: a request at the very moment nextPossibleAd is refused, and one 0.1
  // s later goes through.
  SetRealtime(boundary);  // exactly 35.0 s after the close
  manager->TryShowInterstitial("restart_level");
  EXPECT_EQ(interstitialsStarted(), 1);
  EXPECT_EQ(Events("video_ads_available").size(), 1u) << "a refused request reports nothing";
  SetRealtime(boundary + 0.1);
  manager->TryShowInterstitial("restart_level");
  EXPECT_EQ(interstitialsStarted(), 2);
}

TEST_F(AdManagerTest, AFullScreenAdvertHoldsTheGameAndTakesItsInput) {
  StartLoaded();
  manager->TryShowInterstitial("level_complete");
  ASSERT_NE(AdsSdk::Showing(), nullptr);
  // One frame lets the hold take effect before the clock is sampled.
  Frames(1);
  const float gameTime = Time::time();
  const long long fixedSteps = app->engine().time().fixedStepCount;
  // Pressed while the advert is up: the raw state keeps the press, while the queries that game
  // code uses report nothing.
  Input::PointerPress({270.0f, 300.0f});
  Input::KeyPress("escape");
  Frames(30);
  EXPECT_EQ(Time::time(), gameTime);
  EXPECT_EQ(app->engine().time().fixedStepCount, fixedSteps);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the game's own time scale is left as it was";
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKey("escape"));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::State().pointerHeld) << "the advert's own buttons still get the finger";
  // Both are let go before the advert closes, so no held press reaches the game when its input
  // comes back.
  Input::PointerRelease({270.0f, 300.0f});
  Input::KeyRelease("escape");

  ASSERT_TRUE(RunUntil([] { return AdsSdk::Showing()->CanClose(); }));
  AdsSdk::CloseShownAdvert();
  EXPECT_TRUE(Input::captured()) << "the frame that closed the advert keeps its press to itself";
  // The capture outlasts the closing frame, hence the extra frames before the game's input is
  // expected back.
  Frames(2);
  EXPECT_FALSE(Input::captured());
  EXPECT_GT(Time::time(), gameTime);

  // What a reward does to the game's pause stands: the hold ends before the callbacks run.
  ScriptedAds::PushOutcome(AdOutcome::Watched);
  manager->ShowRewarded([] { Time::SetTimeScale(0.0f); }, "revive");
  ASSERT_TRUE(RunUntil([] { return AdsSdk::Showing() == nullptr; }));
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // With the scale at 1 again the clock must move, which shows that the advert's own hold has
  // ended and the pause was the reward's doing.
  Time::SetTimeScale(1.0f);
  const float resumedAt = Time::time();
  Frames(2);
  EXPECT_GT(Time::time(), resumedAt);
}

TEST_F(AdManagerTest, TheServiceMenuShowsTheNetworksDebuggerOverAHeldGame) {
  StartLoaded();
  Frames(1);
  auto* menu = app->engine().CreateGameObject("Service")->AddComponent<ServiceMenu>();
  menu->ShowAdDebugger();
  Frames(1);
  Transform* debugger = app->engine().Find(AdsOverlay::kRootName)->transform().Find("Debugger");
  ASSERT_NE(debugger, nullptr);
  EXPECT_TRUE(debugger->gameObject().activeInHierarchy());
  // The debugger's report is one text, searched piece by piece below. The fill, latency and
  // consent lines depend on the settings the fixture starts with, so a change there has to be
  // repeated here.
  const std::string report = debugger->Find("Card/Report")->gameObject().GetComponent<Text>()->text;
  for (const char* line : {"Initialised: yes", "Fill 100 %, answers after 0.1 s", "Consent dialog: doesNotApply", "inter: ready",
                           "reward: ready", "Banner: banner, loaded, shown"})
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  const float gameTime = Time::time();
  Frames(10);
  EXPECT_EQ(Time::time(), gameTime);
  EXPECT_TRUE(Input::captured());

  // The game's input is captured at this point, yet the debugger itself still has to receive the
  // key.
  Input::KeyPress("escape");
  Frames(1);
  Input::KeyRelease("escape");
  EXPECT_FALSE(AdsSdk::MediationDebuggerShown()) << "Escape closes it";
  EXPECT_FALSE(debugger->gameObject().activeInHierarchy());
  Frames(2);
  EXPECT_FALSE(Input::captured());
  EXPECT_GT(Time::time(), gameTime);
}

TEST_F(AdManagerTest, WatchedInterstitialReportsItsThreeEventsWithTheLevelParameters) {
  // Supplies the level parameters that the manager appends to its advert events. The hook is
  // static and would outlive this test, so it is set back to null once the advert has been
  // watched.
  AdManager::levelDataSource = [] { return AnalyticsParams{{"level_number", 4}, {"level_name", std::string("Level 4")}}; };
  StartLoaded();
  Frames(1);
  // Taken before the advert opens, so the difference checked below includes its running time: the
  // advert's length plus the 35 s counted from its close.
  const double closeAt = Realtime();
  WatchInterstitial("level_complete");
  AdManager::levelDataSource = nullptr;

  auto watched = Events("video_ads_watch");
  ASSERT_EQ(watched.size(), 1u);
  std::vector<std::string> keys;
  for (auto& [key, value] : watched[0].params) keys.push_back(key);
  // Order matters as well as content: the manager's four keys come first and the level parameters
  // follow in the order the source gave them.
  EXPECT_THAT(keys, ElementsAre("ad_type", "placement", "result", "connection", "level_number", "level_name"));
  EXPECT_EQ(Param(watched[0], "placement"), "level_complete");
  EXPECT_EQ(Param(watched[0], "result"), "watched");
  EXPECT_EQ(Param(Events("video_ads_available")[0], "result"), "success");
  EXPECT_EQ(Param(Events("video_ads_started")[0], "result"), "start");
  EXPECT_NEAR(manager->nextPossibleAd - closeAt, 35.0 + Quick().length, 0.1);
  EXPECT_TRUE(Logged("[Analytics] Ad watched \n[ad_type] = interstitial\n[placement] = level_complete\n[result] = watched\n"
                     "[connection] = True\n[level_number] = 4\n[level_name] = Level 4\n"));
}

// Follows one counter through three paths: shown (1), refused by pacing (2) and nothing ready (3).
// A later advert without a callback must leave it at 3, which shows that no earlier callback was
// kept for it.
TEST_F(AdManagerTest, CloseCallbackRunsExactlyOnceOnEveryPath) {
  StartLoaded();
  AdsNetworkSettings empty = Quick();
  empty.fill = 0.0f;
  // Shown: it runs when the advert is hidden.
  int closes = 0;
  ScriptedAds::PushOutcome(AdOutcome::Watched);
  manager->TryShowInterstitial("restart_failed_view", [&] { ++closes; });
  AdsSdk::Configure(empty);  // the reload after this advert finds nothing
  EXPECT_EQ(closes, 0);
  ASSERT_TRUE(RunUntil([&] { return closes > 0; }));
  // Spare frames in which a second call would show up.
  Frames(5);
  EXPECT_EQ(closes, 1);

  // Refused by pacing: before the call returns, and nothing is reported.
  const auto reported = AnalyticsSdk::Since(eventMark).size();
  // The previous advert closed moments ago, so the 35 s wait is still running and refuses this
  // request.
  manager->TryShowInterstitial("restart_failed_view", [&] { ++closes; });
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(AnalyticsSdk::Since(eventMark).size(), reported);

  // Nothing ready: at once, reported as not available, and not again at a later close.
  SetRealtime(manager->nextPossibleAd + 1.0);
  ASSERT_FALSE(AdsSdk::IsInterstitialReady("inter"));
  manager->TryShowInterstitial("restart_failed_view", [&] { ++closes; });
  EXPECT_EQ(closes, 3);
  EXPECT_EQ(Param(Events("video_ads_available").back(), "result"), "not_available");
  AdsSdk::Configure(Quick());
  // The network fills again; the manager's own retry brings the advert in, with no request from
  // the test.
  ASSERT_TRUE(RunUntil([] { return AdsSdk::IsInterstitialReady("inter"); }));
  WatchInterstitial("level_complete");
  EXPECT_EQ(closes, 3);
  EXPECT_FALSE(Logged("[WARN] Attempt to invoke OnClose twice"));
}

// Uses the record by itself, with no manager started. The first AfterClose runs the callback and
// clears the showing flag; the second finds nothing left to run and just warns.
TEST_F(AdManagerTest, AdDataClosesOnceAndWarnsAfterwards) {
  AdManager::AdData record;
  record.isAdShowing = true;
  int closes = 0;
  record.SetOnClosed([&] { ++closes; });
  record.AfterClose();
  record.AfterClose();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(record.isAdShowing);
  EXPECT_TRUE(Logged("[WARN] Attempt to invoke OnClose twice"));
}

TEST_F(AdManagerTest, ThrowingCloseCallbackOfAnUnreadyAdvertIsCaughtAndLogged) {
  AdsNetworkSettings empty = Quick();
  empty.fill = 0.0f;
  StartManager(empty);
  Frames(2);
  // With zero fill no advert is ready, so the callback runs inside this call. An exception that
  // got past the manager would fail the test here.
  manager->TryShowInterstitial("restart_failed_view", [] { throw std::runtime_error("boom"); });
  EXPECT_TRUE(Logged("[WARNING] Callback exception: boom"));
}

TEST_F(AdManagerTest, RewardedOutcomesDecideResultRewardAndPacing) {
  struct Case {
    const char* name;
    std::optional<AdOutcome> scripted;  // none: the player reaches the end, clicks, closes
    const char* result;
    bool rewarded;
  };
  const Case cases[] = {
      {"watched", AdOutcome::Watched, "watched", true},
      {"closed early", AdOutcome::ClosedEarly, "canceled", false},
      {"click, then reward", AdOutcome::Clicked, "watched", true},
      {"reward, then click", std::nullopt, "clicked", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartLoaded();
    // 33 s are left of the 35 s wait. A close with a reward brings that down to 10 s, while an
    // early close leaves about 33, so the checks for below and above can't be mistaken for each
    // other.
    manager->nextPossibleAd = Realtime() + 33.0;  // an interstitial closed 2 s ago
    int rewards = 0;
    if (c.scripted) ScriptedAds::PushOutcome(*c.scripted);
    manager->ShowRewarded([&] { ++rewards; }, "revive");
    ASSERT_NE(AdsSdk::Showing(), nullptr);
    if (!c.scripted) {
      // The reward has to be given and delivered before the click, since the result depends on the
      // order: a click before the reward reports "watched", one after it "clicked".
      ASSERT_TRUE(RunUntil([] { return AdsSdk::Showing()->rewardGiven; }));
      Frames(1);
      AdsSdk::ClickShownAdvert();
      Frames(1);
      AdsSdk::CloseShownAdvert();
    }
    ASSERT_TRUE(RunUntil([] { return AdsSdk::Showing() == nullptr; }));
    Frames(2);
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
    // If no event was reported, at() throws and the test fails instead of reading past the end.
    EXPECT_EQ(Param(Events("video_ads_watch").at(0), "result"), c.result);
    if (c.rewarded)
      EXPECT_NEAR(manager->nextPossibleAd - Realtime(), 10.0, 0.1) << "a rewarded close moves the pacing earlier";
    else
      EXPECT_GT(manager->nextPossibleAd - Realtime(), 30.0) << "an early close leaves the pacing alone";
  }
}

TEST_F(AdManagerTest, RewardedRequestsThatCannotPayRunNothing) {
  StartLoaded();
  int rewards = 0;
  int fails = 0;
  std::vector<bool> readiness;
  auto id = AdManager::onRewardedReadyChange.Add([&](bool ready) { readiness.push_back(ready); });

  ScriptedAds::PushOutcome(AdOutcome::DisplayFailure);
  manager->ShowRewarded([&] { ++rewards; }, "hard_level");
  // Comes in the same frame, before the display failure is delivered, so the first request still
  // counts as showing and this one is turned away with a warning.
  manager->ShowRewarded([&] { ++rewards; }, "hard_level");
  EXPECT_TRUE(Logged("[WARN] Attempt second rewarded"));
  // The flag clears when the failure callback reaches the manager, so the checks after it see the
  // finished request.
  ASSERT_TRUE(RunUntil([&] { return !manager->rewardedData->isAdShowing; }));
  EXPECT_EQ(rewards, 0) << "a display failure grants nothing";
  EXPECT_TRUE(Events("video_ads_watch").empty());

  // Not ready: the failure form runs its failure callback and reports nothing.
  ASSERT_FALSE(manager->IsRewardingReady());
  const auto reported = AnalyticsSdk::Since(eventMark).size();
  manager->ShowRewarded([&] { ++rewards; }, [&] { ++fails; }, "more_gems");
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(AnalyticsSdk::Since(eventMark).size(), reported);
  // The form without a failure callback behaves differently: it sets rewardedShowFailed and does
  // report "not_available".
  manager->ShowRewarded([&] { ++rewards; }, "more_gems");
  EXPECT_TRUE(manager->rewardedShowFailed);
  EXPECT_EQ(Param(Events("video_ads_available").back(), "result"), "not_available");
  // The event is static and the handler captures a local vector by reference, so it must be
  // removed before the test returns.
  AdManager::onRewardedReadyChange.Remove(id);
  // Show request, display failure, the failed request: false each time.
  EXPECT_THAT(readiness, Not(Contains(true)));
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdManagerTest, LoadFailuresRetryWithADoublingWaitCappedAt64Seconds) {
  AdsNetworkSettings empty = Quick();
  empty.fill = 0.0f;
  // With no latency, the gap between two failures is the retry wait alone.
  empty.latency = 0.0f;
  StartManager(empty);
  std::vector<double> failures;
  int last = 0;
  // The eight waits add up to 2 + 4 + 8 + 16 + 32 + 3 * 64 = 254 s. The frame limit, 400 s at 60
  // frames a second, merely stops a manager that no longer retries.
  for (int frame = 0; frame < 60 * 400 && failures.size() < 9; ++frame) {
    Frames(1);
    if (manager->rewardedLoadAttempt != last) {
      last = manager->rewardedLoadAttempt;
      // Recorded in game time, the clock that the retry wait runs on.
      failures.push_back(app->engine().time().time);
    }
  }
  ASSERT_EQ(failures.size(), 9u);
  // The wait after failure n is 2 to the power n, up to n = 6: the first gives 2 s, the sixth 64
  // s, and the seventh and eighth stay at 64 s.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 0.05) << "after failure " << i + 1;
}

TEST_F(AdManagerTest, RetryWaitStandsStillWhileTheGameIsPaused) {
  AdsNetworkSettings empty = Quick();
  empty.fill = 0.0f;
  StartManager(empty);
  ASSERT_TRUE(RunUntil([&] { return manager->rewardedLoadAttempt == 1; }));
  Time::SetTimeScale(0.0f);
  // Five seconds at 60 frames a second is well over the 2 s first wait, so a retry timed on the
  // real clock would have happened by now.
  Frames(60 * 5);
  EXPECT_EQ(manager->rewardedLoadAttempt, 1);
  Time::SetTimeScale(1.0f);
  EXPECT_TRUE(RunUntil([&] { return manager->rewardedLoadAttempt == 2; }, 60 * 3));
}

TEST_F(AdManagerTest, RewardForARequesterThatIsGoneIsDroppedWithOneLine) {
  StartLoaded();
  GameObject* screen = app->engine().CreateGameObject("LoseScreen");
  int rewards = 0;
  ScriptedAds::PushOutcome(AdOutcome::Watched);
  manager->ShowRewarded(AdManager::ForRequester(*screen, [&] { ++rewards; }), "revive");
  // Destroyed while the advert is still playing, so the reward arrives after its requester has
  // gone.
  Destroy(screen);
  ASSERT_TRUE(RunUntil([] { return AdsSdk::Showing() == nullptr; }));
  Frames(2);
  EXPECT_EQ(rewards, 0);
  int dropped = 0;
  for (const auto& text : LogTexts())
    if (text.find("[AD] Dropped an advert callback") == 0) ++dropped;
  EXPECT_EQ(dropped, 1);
}

class ConsentTest : public ServicesFixture {
 protected:
  AdManager* Start(ConsentDialogState consent) {
    AdsNetworkSettings settings = Quick();
    settings.consent = consent;
    AdManager* started = StartManager(settings);
    // Set before the frames in which the SDK answers, because the manager needs the template by
    // the time it opens the dialog.
    started->policyPrefab = AssetRef<Template>(AssetDatabase::Load<Template>("templates/services/privacy_policy.json"));
    Frames(2);
    return started;
  }
  // Gives null when no dialog is open, so the tests use it both to ask whether one is showing and
  // to reach it.
  PrivacyPolicy* Dialog() const { return app->engine().FindObjectOfType<PrivacyPolicy>(); }
};

TEST_F(ConsentTest, AskedOnceThenRemembered) {
  app->engine().CreateGameObject("Windows")->AddComponent<WindowController>();
  Start(ConsentDialogState::Applies);
  ASSERT_NE(Dialog(), nullptr) << "consent applies and nothing is stored";
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the dialog pauses the game";
  EXPECT_FALSE(manager->isLoaded) << "no format starts before the player accepts";
  EXPECT_FALSE(AdsSdk::HasUserConsent());
  Dialog()->OnAccept();
  EXPECT_TRUE(manager->isLoaded) << "the formats start in the same frame";
  EXPECT_TRUE(AdsSdk::HasUserConsent());
  EXPECT_EQ(Prefs::GetInt("policy_status"), 2);
  EXPECT_EQ(Dialog(), nullptr) << "the dialog is hidden";
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // The next start of the app: no dialog.
  TearDown();
  SetUp();
  // The accepted status is written by hand, which makes this half a check of reading the stored
  // answer, separate from saving it.
  Prefs::SetInt("policy_status", 2);
  Start(ConsentDialogState::Applies);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(manager->isLoaded);
}

TEST_F(ConsentTest, NotAskedWhereItDoesNotApplyAndNoAdvertsWithoutAnAnswer) {
  Start(ConsentDialogState::DoesNotApply);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(manager->isLoaded);
  EXPECT_FALSE(Prefs::HasKey("policy_status")) << "nothing is stored";

  TearDown();
  SetUp();
  // An unknown consent state is treated like one that applies: the player is asked.
  Start(ConsentDialogState::Unknown);
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OpenPolicyPage();
  EXPECT_NE(Dialog(), nullptr) << "following the link keeps the dialog open";
  Dialog()->CloseWindow();
  // A second at 60 frames a second, time enough for the formats to start if closing the dialog had
  // wrongly counted as accepting.
  Frames(60);
  EXPECT_FALSE(manager->isLoaded) << "closed without accepting: no adverts for this run";
  EXPECT_EQ(Prefs::GetInt("policy_status"), 0);
}

}  // namespace
}  // namespace tr::test
