#include "ui/menu_adverts.h"

#include "platform/core/log.h"
#include "services/ad_manager.h"

namespace tr {

namespace {

// The game's adverts come from the ad manager. Without one (a scene without the services)
// no advert is ever ready: interstitials close at once and rewarded requests pay nothing,
// which is what the ad manager itself does when it has no advert loaded.
class GameAdverts : public MenuAdverts {
 public:
  void TryShowInterstitial(const std::string& place, std::function<void()> onClose) override {
    if (AdManager::Instance) {
      AdManager::Instance->TryShowInterstitial(place, std::move(onClose));
      return;
    }
    Log::Info("[AD] No ad manager for " + place);
    if (onClose) onClose();
  }
  void ShowRewarded(std::function<void()> rewarding, const std::string& place) override {
    if (AdManager::Instance) {
      AdManager::Instance->ShowRewarded(std::move(rewarding), place);
      return;
    }
    Log::Info("[AD] No ad manager for " + place);
  }
  bool IsRewardingReady() override { return AdManager::Instance && AdManager::Instance->IsRewardingReady(); }
  void ShowMediationDebugger() override { AdsSdk::ShowMediationDebugger(); }
};

MenuAdverts* overridden = nullptr;

}  // namespace

MenuAdverts& MenuAdverts::Current() {
  static GameAdverts game;
  return overridden ? *overridden : game;
}

void MenuAdverts::Override(MenuAdverts* adverts) { overridden = adverts; }

}  // namespace tr
