/*
 * Checks that two services keep a single instance: each test adds the component to two objects,
 * runs one frame, and expects the first object alive and the second gone. The analytics channel is
 * also sent events before and after it exists, and the social SDK tells the game to hide and show.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/sdk/social_sdk.h"
#include "services/analytics_service_controller.h"
#include "services/social_sdk_initializer.h"
#include "services_fixture.h"

namespace tr::test {
namespace {

using AnalyticsChannelTest = ServicesFixture;

TEST_F(AnalyticsChannelTest, ChannelDropsNoticesAndStaysTheOnlyOne) {
  AnalyticsServiceController::SendEvent("ads_banner_init");
  EXPECT_TRUE(Logged("NOT INIT yet"));

  Ref<GameObject> first = app->engine().CreateGameObject("Analytics");
  first->AddComponent<AnalyticsServiceController>();
  Ref<GameObject> second = app->engine().CreateGameObject("Analytics (2)");
  second->AddComponent<AnalyticsServiceController>();
  Frames(1);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second) << "a later channel removes itself";

  // Moving the log mark keeps the earlier "NOT INIT yet" line out of the next check, while
  // eventMark still dates from SetUp and so covers both sends.
  logMark = Log::Mark();
  AnalyticsServiceController::SendEvent("ads_banner_init", {{"placement", std::string("revive")}});
  EXPECT_TRUE(LogTexts().empty());
  EXPECT_TRUE(AnalyticsSdk::Since(eventMark).empty());
}

TEST_F(AnalyticsChannelTest, SocialSdkStartsOnceAndHidingTheGamePausesIt) {
  SocialSdk::Reset();
  Ref<GameObject> first = app->engine().CreateGameObject("Social");
  first->AddComponent<SocialSdkInitializer>();
  Ref<GameObject> second = app->engine().CreateGameObject("Social (2)");
  second->AddComponent<SocialSdkInitializer>();
  Frames(1);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(SocialSdk::InitCount(), 1);
  EXPECT_EQ(SocialSdk::ActivationCount(), 1) << "activated once the init completed";
  // False means the game is hidden, which stops time; true resumes it.
  SocialSdk::NotifyHideGame(false);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  SocialSdk::NotifyHideGame(true);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  SocialSdk::Reset();
}

}  // namespace
}  // namespace tr::test
