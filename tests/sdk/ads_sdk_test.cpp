/*
 * Drives the static ads SDK by hand, with no engine or scene: a test configures the simulated
 * network, subscribes to callbacks, asks for an advert and then ticks time forward to see what
 * arrives. Requests return at once and their answers come on a later tick, so the checks follow
 * the order request, tick, look. Settings, callbacks and the queue of scripted outcomes are global
 * state, which the fixture resets before and after a test. The parser test needs none of that and
 * runs without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/scripted_ads.h"

namespace tr {
namespace {

class AdsSdkTest : public ::testing::Test {
 protected:
  // The half-second latency is long enough for a test to look both before and after a load is
  // answered.
  void SetUp() override {
    ScriptedAds::Clear();
    AdsSdk::Reset();
    AdsNetworkSettings settings;
    settings.latency = 0.5f;
    AdsSdk::Configure(settings);
  }
  // Default settings go back in as well, so a later test in the same process doesn't inherit this
  // latency.
  void TearDown() override {
    AdsSdk::Reset();
    AdsSdk::Configure(AdsNetworkSettings{});
    ScriptedAds::Clear();
  }
  // Advances in 0.05 s ticks, as a run of frames would. Float rounding can add one tick, so waits
  // need some slack: 0.4 s may become 0.45 s, still short of the 0.5 s latency.
  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.05f) AdsSdk::Tick(0.05f);
  }
  void Initialize() {
    AdsSdk::InitializeSdk();
    // A tick of zero length gives the SDK a frame boundary to deliver its callback on without
    // using up any latency.
    AdsSdk::Tick(0.0f);
  }
};

TEST(AdsNetworkSettingsTest, ParsesTheLauncherOptionAndNamesWhatIsWrong) {
  auto parsed = AdsNetworkSettings::Parse("fill=0.8,latency=1.5,consent=applies");
  ASSERT_TRUE(parsed);
  EXPECT_FLOAT_EQ(parsed->fill, 0.8f);
  EXPECT_FLOAT_EQ(parsed->latency, 1.5f);
  EXPECT_EQ(parsed->consent, ConsentDialogState::Applies);
  EXPECT_TRUE(AdsNetworkSettings::Parse(""));

  struct Case {
    const char* text;
    const char* error;
  };
  // The expected text is searched for inside the message, so the parser may add more around it,
  // such as the offending key.
  for (Case c : {Case{"fill=2", "fill is a share from 0 to 1"}, Case{"latency=-1", "latency is seconds"},
                 Case{"fill", "is not key=value"}, Case{"consent=maybe", "consent must be unknown, applies or doesNotApply"},
                 Case{"speed=3", "unknown setting \"speed\""}, Case{"length=abc", "length needs a number"}}) {
    std::string error;
    EXPECT_FALSE(AdsNetworkSettings::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(AdsSdkTest, CallbacksArriveAtAFrameBoundaryNeverInsideTheCall) {
  std::vector<std::string> seen;
  auto& sdk = AdsSdk::callbacks();
  sdk.OnSdkInitializedEvent.Add([&](const AdsSdkConfiguration&) { seen.push_back("init"); });
  sdk.OnRewardedAdLoadedEvent.Add([&](const std::string& unit, const AdInfo&) { seen.push_back("loaded " + unit); });
  sdk.OnRewardedAdDisplayedEvent.Add([&](const std::string&, const AdInfo&) { seen.push_back("displayed"); });
  sdk.OnRewardedAdReceivedRewardEvent.Add([&](const std::string&, const AdReward&, const AdInfo&) { seen.push_back("reward"); });
  sdk.OnRewardedAdHiddenEvent.Add([&](const std::string&, const AdInfo&) { seen.push_back("hidden"); });

  AdsSdk::InitializeSdk();
  EXPECT_TRUE(seen.empty());
  AdsSdk::Tick(0.0f);
  AdsSdk::LoadRewardedAd("r");
  Seconds(0.4f);
  EXPECT_EQ(seen, std::vector<std::string>{"init"}) << "the latency has not passed";
  // About 0.6 s have now passed since the request, more than the 0.5 s latency, so the load has
  // been answered.
  Seconds(0.2f);
  ASSERT_TRUE(AdsSdk::IsRewardedAdReady("r"));
  AdsSdk::ShowRewardedAd("r");
  EXPECT_FALSE(AdsSdk::IsRewardedAdReady("r")) << "a shown advert is used up";
  AdsSdk::CloseShownAdvert();  // closing early: the player gives up the reward
  AdsSdk::Tick(0.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"init", "loaded r", "displayed", "hidden"}));
}

TEST_F(AdsSdkTest, InterstitialClosesOnlyOnceItHasRun) {
  Initialize();
  AdsSdk::LoadInterstitial("i");
  Seconds(1.0f);
  AdsSdk::ShowInterstitial("i");
  // This close comes right after the show and is ignored; the one after a full advert length is
  // obeyed.
  AdsSdk::CloseShownAdvert();
  ASSERT_NE(AdsSdk::Showing(), nullptr) << "the close button waits for the countdown";
  Seconds(AdsSdk::Settings().length);
  AdsSdk::CloseShownAdvert();
  EXPECT_EQ(AdsSdk::Showing(), nullptr);
}

TEST_F(AdsSdkTest, FillDrawsRepeatUnderTheSameSeed) {
  // Plays one whole session from a fresh SDK and returns its loads as a string, "+" for filled and
  // "-" for failed. The seed is set before the first load, so the draws start from the same point
  // each time.
  auto draws = [&](std::uint32_t seed) {
    AdsSdk::Reset();
    AdsNetworkSettings settings;
    settings.fill = 0.5f;
    settings.latency = 0.0f;
    AdsSdk::Configure(settings);
    AdsSdk::Seed(seed);
    Initialize();
    std::string outcomes;
    AdsSdk::callbacks().OnInterstitialLoadedEvent.Add([&](const std::string&, const AdInfo&) { outcomes += "+"; });
    AdsSdk::callbacks().OnInterstitialLoadFailedEvent.Add([&](const std::string&, const AdErrorInfo&) { outcomes += "-"; });
    for (int i = 0; i < 24; ++i) {
      AdsSdk::LoadInterstitial("i");
      AdsSdk::Tick(0.01f);
      // A filled load is shown and closed, so the next round starts with no advert ready. The tick
      // runs 0.1 s past the advert's length because an interstitial refuses to close sooner.
      if (AdsSdk::IsInterstitialReady("i")) {
        AdsSdk::ShowInterstitial("i");
        AdsSdk::Tick(AdsSdk::Settings().length + 0.1f);
        AdsSdk::CloseShownAdvert();
        AdsSdk::Tick(0.0f);
      }
    }
    return outcomes;
  };
  const std::string first = draws(7);
  EXPECT_EQ(first, draws(7));
  // At half fill, 24 draws should hold both results; a string of one kind would make the equality
  // above prove nothing.
  EXPECT_NE(first.find('+'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(AdsSdkTest, ScriptedOutcomesDecideTheNextLoadAndShow) {
  Initialize();
  int failures = 0;
  int displayFailures = 0;
  AdsSdk::callbacks().OnRewardedAdLoadFailedEvent.Add([&](const std::string&, const AdErrorInfo&) { ++failures; });
  AdsSdk::callbacks().OnRewardedAdFailedToDisplayEvent.Add(
      [&](const std::string&, const AdErrorInfo&, const AdInfo&) { ++displayFailures; });
  // Outcomes are used first in, first out: the first load takes NoFill, the second load succeeds,
  // and its show takes DisplayFailure, which leaves the queue empty.
  ScriptedAds::PushOutcome(AdOutcome::NoFill);
  ScriptedAds::PushOutcome(AdOutcome::DisplayFailure);
  AdsSdk::LoadRewardedAd("r");
  Seconds(1.0f);
  EXPECT_EQ(failures, 1);
  AdsSdk::LoadRewardedAd("r");
  Seconds(1.0f);
  AdsSdk::ShowRewardedAd("r");
  AdsSdk::Tick(0.0f);
  EXPECT_EQ(displayFailures, 1);
  EXPECT_EQ(AdsSdk::Showing(), nullptr);
  EXPECT_EQ(ScriptedAds::PendingOutcomes(), 0u);
}

TEST_F(AdsSdkTest, BannerLoadsByItselfAndRefreshes) {
  AdsNetworkSettings settings;
  settings.latency = 0.1f;
  settings.bannerRefresh = 2.0f;
  AdsSdk::Configure(settings);
  Initialize();
  int loads = 0;
  AdsSdk::callbacks().OnBannerAdLoadedEvent.Add([&](const std::string&, const AdInfo&) { ++loads; });
  EXPECT_EQ(AdsSdk::GetBannerLayout("b").height, 0.0f);
  AdsSdk::CreateBanner("b", BannerPosition::BottomCenter);
  Seconds(0.2f);
  EXPECT_EQ(loads, 1);
  EXPECT_GT(AdsSdk::GetBannerLayout("b").height, 0.0f);
  EXPECT_EQ(AdsSdk::GetBannerLayout("b").y, 0.0f) << "at the bottom";
  // 50 of a phone's 360 units across its short side, in either orientation.
  const glm::vec2 before = Input::State().screenSize;
  // The short side decides the height: 540 * 50 / 360 = 75 in portrait, 900 * 50 / 360 = 125 in
  // landscape.
  for (glm::vec2 screen : {glm::vec2(540.0f, 960.0f), glm::vec2(1600.0f, 900.0f)}) {
    Input::SetScreenSize(screen);
    AdRectangle banner = AdsSdk::GetBannerLayout("b");
    EXPECT_EQ(banner.width, screen.x);
    EXPECT_EQ(banner.height, std::round(std::min(screen.x, screen.y) * 50.0f / 360.0f)) << screen.x << "x" << screen.y;
  }
  Input::SetScreenSize(before);
  // Some 4.4 s after creation two refreshes of 2 s fit behind the first load, 1 + 2 = 3, and a
  // third is not yet due.
  Seconds(4.2f);
  EXPECT_EQ(loads, 3);
}

}  // namespace
}  // namespace tr
