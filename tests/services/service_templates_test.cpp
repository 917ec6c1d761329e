#include <gtest/gtest.h>

#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/rate_us_window.h"
#include "services/reset_handler.h"
#include "services_fixture.h"

namespace tr::test {
namespace {

using ServiceTemplatesTest = ServicesFixture;

TEST_F(ServiceTemplatesTest, EveryTemplateLoadsWithItsComponent) {
  struct Case {
    const char* path;
    const char* component;
  };
  for (Case c : {Case{"templates/services/ad_manager.json", "AdManager"},
                 Case{"templates/services/analytics_channel.json", "AnalyticsServiceController"},
                 Case{"templates/services/social_sdk.json", "SocialSdkInitializer"},
                 Case{"templates/services/privacy_policy.json", "PrivacyPolicy"},
                 Case{"templates/services/rate_us_window.json", "RateUsWindow"},
                 Case{"templates/services/restart_button.json", "ResetHandler"}}) {
    std::string error;
    auto asset = AssetDatabase::LoadTemplate(c.path, &error);
    ASSERT_TRUE(asset) << c.path << ": " << error;
    bool found = false;
    for (const auto& component : asset->root()->components()) found |= std::string(component->TypeName()) == c.component;
    EXPECT_TRUE(found) << c.path;
  }
}

TEST_F(ServiceTemplatesTest, RestartButtonAndRateUsAreWired) {
  auto* restart = Instantiate(*AssetDatabase::LoadTemplate("templates/services/restart_button.json")->root())
                      ->GetComponent<ResetHandler>();
  int restarts = 0;
  restart->onRestart.AddListener([&](const EventArg&) { ++restarts; });
  Frames(1);
  EXPECT_EQ(restart->count->text, "3");
  restart->button->Press();
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(restart->count->text, "2");

  auto* rateUs = Instantiate(*AssetDatabase::LoadTemplate("templates/services/rate_us_window.json")->root())
                     ->GetComponent<RateUsWindow>();
  ASSERT_EQ(rateUs->stars.size(), 5u);
  rateUs->OpenRateUs();
  rateUs->stars[2]->Press();
  EXPECT_EQ(rateUs->rating, 3);
  rateUs->submitButton->Press();
  EXPECT_EQ(Prefs::GetInt(RateUsWindow::RATE_STARS), 3);
  EXPECT_FALSE(rateUs->gameObject().activeSelf());
}

}  // namespace
}  // namespace tr::test
