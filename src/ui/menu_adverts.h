#pragma once
#include <functional>
#include <string>

namespace tr {

// The adverts the menus ask for, in one place: the ad manager in the game, a stand-in in tests.
class MenuAdverts {
 public:
  virtual ~MenuAdverts() = default;

  // `onClose` runs exactly once: at once when no advert is shown, else when it is over.
  virtual void TryShowInterstitial(const std::string& place, std::function<void()> onClose) = 0;
  // `rewarding` runs once the advert closed with its reward earned, and never otherwise.
  virtual void ShowRewarded(std::function<void()> rewarding, const std::string& place) = 0;
  virtual bool IsRewardingReady() = 0;
  // The ad network's own debugging screen, for testers.
  virtual void ShowMediationDebugger() = 0;

  static MenuAdverts& Current();
  // A stand-in for tests; null goes back to the game's own.
  static void Override(MenuAdverts* adverts);
};

}  // namespace tr
