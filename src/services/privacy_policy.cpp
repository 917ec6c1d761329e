/*
 * Runs the consent step as a continuation: the caller's callback is kept while the dialog is open
 * and runs once the player accepts. Acceptance goes to the ads SDK and the stored status before
 * that callback, so whatever it starts finds consent already set. Links pass a scheme check before
 * they are opened.
 */
#include "services/privacy_policy.h"

#include "platform/core/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/url_opener.h"
#include "platform/storage/key_value_store.h"
#include "services/policy_status.h"
#include "ui/window_controller.h"

namespace tr {
namespace {

bool IsWebAddress(const std::string& url) {
  auto starts = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

}  // namespace

void PrivacyPolicy::Describe(FieldVisitor& v) {
  Window::Describe(v);
  Field(v, "policyUrl", policyUrl);
}

void PrivacyPolicy::AskGDPR(std::function<void()> init) {
  controller = WindowController::instance();
  initDelegate = std::move(init);
  OpenWindow();
}

void PrivacyPolicy::OpenWindow() { Open(); }
void PrivacyPolicy::CloseWindow() { Close(); }

void PrivacyPolicy::OnAccept() {
  // With acceptance already stored both writes are skipped, but the delegate still runs.
  if (Prefs::GetInt(POLICY_KEY, PolicyStatus::NotCompleted) != PolicyStatus::CompletedAccepted) {
    AdsSdk::SetHasUserConsent(true);
    Prefs::SetInt(POLICY_KEY, PolicyStatus::CompletedAccepted);
  }
  if (initDelegate) initDelegate();
  CloseWindow();
}

void PrivacyPolicy::OpenUrl(std::string url) {
  if (!IsWebAddress(url)) {
    Log::Error("[AD] The privacy policy link is not a web address: " + url);
    return;
  }
  UrlOpener::Open(url);
}

}  // namespace tr
