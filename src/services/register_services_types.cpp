/*
 * Makes the service components known to the type registry and gives some of their methods string
 * names. Each chained Method call binds a name to the component registered just before it, and
 * components without such calls are registered by type alone.
 */
#include "services/register_services_types.h"

#include "platform/core/type_registry.h"
#include "services/ad_manager.h"
#include "services/analytics_service_controller.h"
#include "services/privacy_policy.h"
#include "services/rate_us_window.h"
#include "services/reset_handler.h"
#include "services/rewarded_blocker.h"
#include "services/safe_zone.h"
#include "services/social_sdk_initializer.h"

namespace tr {

void RegisterServicesTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterComponent<AdManager>();
  registry.RegisterComponent<AnalyticsServiceController>();
  registry.RegisterComponent<SocialSdkInitializer>();
  registry.RegisterComponent<SafeZone>().Method("UpdateBanner", &SafeZone::UpdateBanner);
  registry.RegisterComponent<ResetHandler>()
      .Method("OnPress", &ResetHandler::OnPress)
      .Method("OnRewardedComplete", &ResetHandler::OnRewardedComplete);
  registry.RegisterComponent<RewardedBlocker>();
  // OpenUrl takes its address from the caller, while OpenPolicyPage needs no argument because it
  // uses the dialog's own policyUrl field.
  registry.RegisterComponent<PrivacyPolicy>()
      .Method("OnAccept", &PrivacyPolicy::OnAccept)
      .Method("OpenWindow", &PrivacyPolicy::OpenWindow)
      .Method("CloseWindow", &PrivacyPolicy::CloseWindow)
      .Method("OpenUrl", &PrivacyPolicy::OpenUrl)
      .Method("OpenPolicyPage", &PrivacyPolicy::OpenPolicyPage);
  // CloseWindow is overloaded, so the cast selects the version without arguments, which closes
  // with result 0. Without the cast the compiler could not tell which one is meant.
  registry.RegisterComponent<RateUsWindow>()
      .Method("OpenRateUs", &RateUsWindow::OpenRateUs)
      .Method("CloseWindow", static_cast<void (RateUsWindow::*)()>(&RateUsWindow::CloseWindow))
      .Method("NotifyShowAvalible", &RateUsWindow::NotifyShowAvalible)
      .Method("SetRating", &RateUsWindow::SetRating)
      .Method("Submit", &RateUsWindow::Submit);
}

}  // namespace tr
