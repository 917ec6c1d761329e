/*
 * Makes the Button on its own object follow rewarded advert readiness: Start asks the manager for
 * the current state, then events heard while enabled carry each change.
 */
#include "services/rewarded_blocker.h"

#include "platform/ui/button.h"
#include "services/ad_manager.h"

namespace tr {

void RewardedBlocker::Start() {
  target = GetComponent<Button>();
  // A missing manager counts as not ready.
  if (target) target->SetInteractable(AdManager::Instance && AdManager::Instance->IsRewardingReady());
}

void RewardedBlocker::OnEnable() { AdManager::onRewardedReadyChange.Add(this, &RewardedBlocker::OnRewardedStateChange); }
void RewardedBlocker::OnDisable() { AdManager::onRewardedReadyChange.Remove(this, &RewardedBlocker::OnRewardedStateChange); }

void RewardedBlocker::OnRewardedStateChange(bool ready) {
  if (target) target->SetInteractable(ready);
}

}  // namespace tr
