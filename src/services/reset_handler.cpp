/*
 * Gates a restart behind a stored number of tries. A press re-reads the balance: with at least one
 * left it spends a try and fires onRestart at once, and with none it asks the ad manager for a
 * rewarded advert, whose completion refills the balance and spends from it. Readiness events,
 * heard while the component is enabled, decide whether the button responds and whether another
 * advert may be asked for.
 */
#include "services/reset_handler.h"

#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"

namespace tr {

void ResetHandler::Describe(FieldVisitor& v) {
  Field(v, "button", button);
  Field(v, "placement", placement);
  Field(v, "count", count);
  Field(v, "moreAttempts", moreAttempts);
  Field(v, "onRestart", onRestart);
}

void ResetHandler::Start() { ReadBalance(); }

void ResetHandler::OnEnable() { AdManager::onRewardedReadyChange.Add(this, &ResetHandler::OnRewardedStateChanged); }
void ResetHandler::OnDisable() { AdManager::onRewardedReadyChange.Remove(this, &ResetHandler::OnRewardedStateChanged); }

void ResetHandler::ReadBalance() {
  retries = Prefs::GetInt(RETRY_COUNT, FULL_BALANCE);
  const bool hasTries = retries >= 1;
  if (count) {
    count->gameObject().SetActive(hasTries);
    if (hasTries) count->SetText(std::to_string(retries));
  }
  if (moreAttempts) moreAttempts->SetActive(!hasTries);
}

void ResetHandler::OnPress() {
  ReadBalance();
  if (retries >= 1) {
    SpendTry();
    return;
  }
  if (!pressAvalible) return;
  const float now = Time::realtimeSinceStartup();
  // lastPress starts at -1.5, so even a first press at time 0 has a gap of exactly 1.5 and passes.
  if (now - lastPress < DELAY) return;
  lastPress = now;
  pressAvalible = false;
  if (!AdManager::Instance) {
    Log::Error("[AD] No ad manager to ask for a rewarded advert");
    return;
  }
  AdManager::Instance->ShowRewarded(AdManager::ForRequester(*this, [this] { OnRewardedComplete(); }), placement);
}

void ResetHandler::SpendTry() {
  --retries;
  try {
    if (count) count->SetText(std::to_string(retries));
  } catch (const std::exception&) {
    // The label is only a display; the restart must still happen.
  }
  // Saved before the listeners run, so one that reads the stored balance already sees the try as
  // spent.
  Prefs::SetInt(RETRY_COUNT, retries);
  onRestart.Invoke();
}

void ResetHandler::OnRewardedComplete() {
  // The restart the advert paid for comes out of the refill: 3 becomes 2 in SpendTry, and 2 is
  // what gets stored.
  retries = FULL_BALANCE;
  SpendTry();
}

void ResetHandler::OnRewardedStateChanged(bool ready) {
  // Tries in hand keep the button usable whatever the advert's state.
  const bool usable = retries >= 1 || (ready && AdManager::Instance && !AdManager::Instance->rewardedShowFailed);
  // The button's tint follows its interactable state (normal or disabled colour); writing
  // those colours into the graphic itself would wipe the button's own colour to white.
  if (button) button->SetInteractable(usable);
  pressAvalible = ready;
}

}  // namespace tr
