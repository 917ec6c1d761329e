#include "ui/menu_adverts.h"

#include "platform/core/log.h"

namespace tr {

namespace {

// Until the ad manager joins the game no advert is ever ready: interstitials close at once and
// rewarded requests pay nothing, which is what the ad manager does without a loaded advert.
class NoAdverts : public MenuAdverts {
 public:
  void TryShowInterstitial(const std::string& place, std::function<void()> onClose) override {
    Log::Info("[AD] No advert for " + place);
    if (onClose) onClose();
  }
  void ShowRewarded(std::function<void()>, const std::string& place) override {
    Log::Info("[AD] No rewarded advert for " + place);
  }
  bool IsRewardingReady() override { return false; }
  void ShowMediationDebugger() override { Log::Info("[AD] No ad network to debug"); }
};

MenuAdverts* overridden = nullptr;

}  // namespace

MenuAdverts& MenuAdverts::Current() {
  static NoAdverts none;
  return overridden ? *overridden : none;
}

void MenuAdverts::Override(MenuAdverts* adverts) { overridden = adverts; }

}  // namespace tr
