#pragma once
#include <functional>
#include <string>

#include "ui/window.h"

namespace tr {

// The consent dialog: accepting tells the ads SDK that the player consented, stores the answer
// once and for all and lets the ad manager start its advert formats.
class PrivacyPolicy : public Window {
  TR_COMPONENT(PrivacyPolicy)

 public:
  static constexpr const char* POLICY_KEY = "policy_status";

  // The publisher's privacy policy page.
  std::string policyUrl;
  std::function<void()> initDelegate;

  void Describe(FieldVisitor& v) override;

  void AskGDPR(std::function<void()> init);
  void OpenWindow();
  void CloseWindow();
  void OnAccept();
  // Web pages only: the dialog stays open.
  void OpenUrl(std::string url);
  void OpenPolicyPage() { OpenUrl(policyUrl); }
};

}  // namespace tr
