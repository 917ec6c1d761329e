/*
 * Checks the wrappers around device services one at a time: haptics, opening addresses, network
 * reachability, the social SDK and the store review. They keep settings and records in static
 * state, so the tests set or reset what they depend on. Backends and callbacks are lambdas that
 * note what reaches them, and those notes are compared with the wrappers' own records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/reachability.h"
#include "platform/sdk/social_sdk.h"
#include "platform/sdk/store_review.h"
#include "platform/sdk/url_opener.h"

namespace tr {
namespace {

TEST(HapticsTest, TheSwitchDecidesWhatPlaysAndEveryRequestIsKept) {
  std::vector<HapticType> rumbled;
  // Captures a local by reference, so the backend has to be removed before the test returns.
  Haptics::SetBackend([&](HapticType type) { rumbled.push_back(type); });
  Haptics::ClearPlayed();
  Haptics::SetEnabled(true);
  Haptics::Play(HapticType::Soft);
  Haptics::SetEnabled(false);
  Haptics::Play(HapticType::Heavy);
  Haptics::SetEnabled(true);
  Haptics::Play(HapticType::Light);

  // The request made while switched off is missing here, but stays among the three requests,
  // marked as not played.
  EXPECT_EQ(Haptics::Played(), (std::vector<HapticType>{HapticType::Soft, HapticType::Light}));
  EXPECT_EQ(rumbled, Haptics::Played());
  ASSERT_EQ(Haptics::Requests().size(), 3u);
  EXPECT_FALSE(Haptics::Requests()[1].played);
  EXPECT_EQ(Haptics::Requests()[1].type, HapticType::Heavy);
  Haptics::SetBackend(nullptr);
}

TEST(UrlOpenerTest, OpensOnlyWebAndStoreAddresses) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // The scheme is matched without regard to case. An allowed scheme is not enough by itself: an
  // address with nothing after it, or with a line break inside, is refused.
  const std::vector<Case> cases = {
      {"https://twinroad.example/privacy", true},
      {"HTTP://twinroad.example", true},
      {"market://details?id=com.twinroad.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;end", false},
      {"https://", false},
      {"https://example.com/\nrm -rf", false},
      {"", false},
      {"/usr/bin/xterm", false},
  };
  std::vector<std::string> handed;
  UrlOpener::SetBackend([&](const std::string& url) {
    handed.push_back(url);
    return true;
  });
  UrlOpener::ClearRequests();
  for (const auto& c : cases) {
    // A fresh mark for each case, so that an earlier refusal in the log is not taken for this
    // one's.
    const std::size_t mark = Log::Mark();
    EXPECT_EQ(UrlOpener::Open(c.url), c.allowed) << c.url;
    EXPECT_EQ(Log::Contains("[URL] Refused", mark), !c.allowed) << c.url;
  }
  // Refused addresses never reach the backend, and accepted ones arrive unaltered, capitals
  // included. The request list keeps both kinds.
  EXPECT_EQ(handed, (std::vector<std::string>{cases[0].url, cases[1].url, cases[2].url}));
  EXPECT_EQ(UrlOpener::Requests().size(), cases.size());

  // A backend that fails separates the two flags: the address passes the rules and is accepted,
  // yet it is not opened.
  UrlOpener::SetBackend([](const std::string&) { return false; });
  const std::size_t mark = Log::Mark();
  EXPECT_FALSE(UrlOpener::Open(UrlOpener::StorePage("com.twinroad.game")));
  EXPECT_TRUE(Log::Contains("could not open", mark));
  EXPECT_TRUE(UrlOpener::Requests().back().accepted);
  EXPECT_FALSE(UrlOpener::Requests().back().opened);
  UrlOpener::SetBackend(nullptr);
}

TEST(ReachabilityTest, IsSettableAndNamesItsStates) {
  Reachability::Set(NetworkReachability::NotReachable);
  EXPECT_FALSE(Reachability::IsReachable());
  EXPECT_STREQ(Reachability::Name(Reachability::Current()), "NotReachable");
  Reachability::Set(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(Reachability::IsReachable());
  EXPECT_STREQ(Reachability::Name(Reachability::Current()), "ReachableViaCarrierDataNetwork");
  // Detect must not just echo the value that was set. Which other state it finds depends on the
  // machine, so the carrier state alone is ruled out.
  const NetworkReachability detected = Reachability::Detect();
  EXPECT_NE(detected, NetworkReachability::ReachableViaCarrierDataNetwork);
  // Leaves the static state reachable for tests that run later in the same process.
  Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(SocialSdkTest, InitCallsBackAndTheHideCallbackReachesTheGame) {
  SocialSdk::Reset();
  std::vector<bool> shown;
  bool initialisedInCallback = false;
  // With failure chosen, the SDK must still count as uninitialised after Init.
  SocialSdk::SetInitSucceeds(false);
  SocialSdk::Init([&] { initialisedInCallback = SocialSdk::IsInitialized(); }, nullptr);
  EXPECT_FALSE(initialisedInCallback);
  SocialSdk::SetInitSucceeds(true);
  SocialSdk::Init([&] { initialisedInCallback = SocialSdk::IsInitialized(); },
                  [&](bool isGameShown) { shown.push_back(isGameShown); });
  EXPECT_TRUE(initialisedInCallback);
  // The flag is passed on unchanged: false means that the game is hidden, true that it is shown
  // again.
  SocialSdk::NotifyHideGame(false);
  SocialSdk::NotifyHideGame(true);
  SocialSdk::ActivateApp();
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  // The failed attempt counts as well.
  EXPECT_EQ(SocialSdk::InitCount(), 2);
  EXPECT_EQ(SocialSdk::ActivationCount(), 1);
}

TEST(ReviewManagerTest, OutcomesFollowTheSettingsAndALaunchNeedsPreparedInformation) {
  ReviewManager::Reset();
  ReviewManager manager;
  auto request = manager.RequestReviewFlow();
  ASSERT_TRUE(request->Succeeded());
  EXPECT_TRUE(manager.LaunchReviewFlow(request->result)->Succeeded());

  ReviewManager::SetRequestOutcome(ReviewErrorCode::PlayStoreNotFound);
  request = manager.RequestReviewFlow();
  // A failed request still finishes, but carries no review information. Launching with that empty
  // result gives an error of its own instead of a review.
  EXPECT_TRUE(request->IsDone());
  EXPECT_FALSE(request->result);
  EXPECT_EQ(manager.LaunchReviewFlow(request->result)->error, ReviewErrorCode::NoReviewInfo);

  // Clears the counters as well as the outcomes, so the counts of 1 below cover just the calls
  // after it. A launch that fails is counted too.
  ReviewManager::Reset();
  ReviewManager::SetLaunchOutcome(ReviewErrorCode::Unknown);
  EXPECT_FALSE(manager.LaunchReviewFlow(manager.RequestReviewFlow()->result)->Succeeded());
  EXPECT_EQ(ReviewManager::RequestCount(), 1);
  EXPECT_EQ(ReviewManager::LaunchCount(), 1);
}

}  // namespace
}  // namespace tr
