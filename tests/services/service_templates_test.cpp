/*
 * Loads the service and screen templates from the real assets and checks that they carry the right
 * components with their references wired. Loading alone does not prove the wiring, so the tests
 * also instantiate templates, press their buttons and look at the effect. No ad manager is started
 * here; where a screen depends on advert readiness, the test raises the announcement itself.
 */
#include <gtest/gtest.h>

#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/rate_us_window.h"
#include "services/reset_handler.h"
#include "services/rewarded_blocker.h"
#include "services/safe_zone.h"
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
    // Type names are compared as text, which finds a component on the root only, not on a child.
    for (const auto& component : asset->root()->components()) found |= std::string(component->TypeName()) == c.component;
    EXPECT_TRUE(found) << c.path;
  }
}

TEST_F(ServiceTemplatesTest, RestartButtonAndRateUsAreWired) {
  // The loaded asset is a temporary that lives until the end of this statement, long enough for
  // Instantiate to copy from its root.
  auto* restart = Instantiate(*AssetDatabase::LoadTemplate("templates/services/restart_button.json")->root())
                      ->GetComponent<ResetHandler>();
  int restarts = 0;
  restart->onRestart.AddListener([&](const EventArg&) { ++restarts; });
  Frames(1);
  EXPECT_EQ(restart->count->text, "3");
  // Pressing the button instead of calling the handler proves the template's own link between
  // them: the count drops from 3 to 2 and the listener runs once.
  restart->button->Press();
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(restart->count->text, "2");

  auto* rateUs = Instantiate(*AssetDatabase::LoadTemplate("templates/services/rate_us_window.json")->root())
                     ->GetComponent<RateUsWindow>();
  ASSERT_EQ(rateUs->stars.size(), 5u);
  rateUs->OpenRateUs();
  // Index 2 is the third star, so the rating is 3. Submitting it through the button must store the
  // rating and close the window, which shows that stars and submit button are both connected.
  rateUs->stars[2]->Press();
  EXPECT_EQ(rateUs->rating, 3);
  rateUs->submitButton->Press();
  EXPECT_EQ(Prefs::GetInt(RateUsWindow::RATE_STARS), 3);
  EXPECT_FALSE(rateUs->gameObject().activeSelf());
}

// The screens' rewarded buttons follow readiness, and their panels keep above the banner.
TEST_F(ServiceTemplatesTest, ScreensCarryTheirAdvertComponents) {
  struct Case {
    const char* path;
    const char* rewardedButton;  // empty: none
    const char* safeZone;        // the object kept above the banner, "" for the root
  };
  for (Case c : {Case{"templates/menus/loose_panel.json", "Panel/ContinueButton", ""},
                 Case{"templates/menus/win_menu.json", "Panel/ReplayButton", "Safe"},
                 Case{"templates/menus/hard_level_dialog.json", "Panel/UnlockButton", ""},
                 Case{"templates/menus/levels_menu.json", "", ""},
                 Case{"templates/ui/settings_panel.json", "", ""},
                 Case{"templates/ui/main_menu.json", "", "Safe"}}) {
    SCOPED_TRACE(c.path);
    std::string error;
    auto asset = AssetDatabase::LoadTemplate(c.path, &error);
    ASSERT_TRUE(asset) << error;
    GameObject* root = Instantiate(*asset->root());
    // The root is activated whatever state the template stores, so that its components start in
    // the next frame.
    root->SetActive(true);
    Frames(1);
    // An empty name selects the root itself; otherwise the path is looked up below it.
    GameObject* zoneObject = *c.safeZone ? &root->transform().Find(c.safeZone)->gameObject() : root;
    auto* zone = zoneObject->GetComponent<SafeZone>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->useBanner);
    if (!*c.rewardedButton) continue;
    GameObject& button = root->transform().Find(c.rewardedButton)->gameObject();
    ASSERT_NE(button.GetComponent<RewardedBlocker>(), nullptr);
    EXPECT_FALSE(button.GetComponent<Button>()->interactable) << "no rewarded advert loaded";
    // Stands for the manager's announcement and reaches every subscriber, including screens left
    // over from earlier cases. Ending on false returns them to the state with no advert.
    AdManager::onRewardedReadyChange(true);
    EXPECT_TRUE(button.GetComponent<Button>()->interactable);
    AdManager::onRewardedReadyChange(false);
    EXPECT_FALSE(button.GetComponent<Button>()->interactable);
  }
}

}  // namespace
}  // namespace tr::test
