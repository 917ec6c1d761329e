/*
 * Runs the banner, interstitial and rewarded adverts of one SDK behind a single persistent object.
 * Awake starts the SDK, whose ready event leads through the consent check to OnInit, and only
 * there are the formats hooked up and loaded. Each show request leaves a record with its placement
 * and level data, which the later SDK events fill in, report and close. Hidden adverts and failed
 * displays trigger the next load at once, while failed interstitial and rewarded loads are retried
 * after a growing delay. Interstitials also respect a shared earliest time that finished adverts
 * push forward.
 */
#include "services/ad_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/engine_reset.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/sdk/reachability.h"
#include "platform/storage/key_value_store.h"
#include "services/analytics_service_controller.h"
#include "services/policy_status.h"
#include "services/privacy_policy.h"

namespace tr {

void AdManager::AdData::AfterClose() {
  // Cleared before the callback runs, so that the callback can already ask for another advert.
  isAdShowing = false;
  if (!onClosed) return;
  // Swapped out before it runs, so a callback that closes again (or throws) still runs once.
  Callback closing = std::exchange(onClosed, [] { Log::Info("[WARN] Attempt to invoke OnClose twice"); });
  closing();
}

void AdManager::Describe(FieldVisitor& v) {
  Field(v, "sdkKey", sdkKey);
  Field(v, "interstitialKey", interstitialKey);
  Field(v, "bannerKey", bannerKey);
  Field(v, "rewardedKey", rewardedKey);
  Field(v, "policyPrefab", policyPrefab);
  Field(v, "nextPossibleAd", nextPossibleAd);
  Field(v, "rewardedShowFailed", rewardedShowFailed);
  Field(v, "isLoaded", isLoaded);
}

// The first instance survives scene changes; a later one destroys itself before it hooks anything.
// The reset handler clears the static state, which would otherwise outlast this object.
void AdManager::Awake() {
  if (Instance) {
    Destroy(&gameObject());
    return;
  }
  DontDestroyOnLoad(gameObject());
  Instance = this;
  EngineReset::Register("AdManager", [] {
    Instance = nullptr;
    onRewardedReadyChange.Clear();
  });
  Init();
}

void AdManager::OnDestroy() {
  // A duplicate destroyed in Awake ends up here too and must not clear the live instance.
  if (Instance.Get() != this) return;
  Instance = nullptr;
  Unsubscribe();
}

// The wrapper shares the requester's life record rather than pointing at the requester, so it can
// still be asked after that object is destroyed.
AdManager::Callback AdManager::ForRequester(const Object& requester, Callback callback) {
  return [life = requester.Life(), callback = std::move(callback)] {
    if (!life->alive) {
      Log::Info("[AD] Dropped an advert callback: the object that asked for it is gone");
      return;
    }
    if (callback) callback();
  };
}

// Ties an SDK event to a method and stores the matching removal beside it. The id from Add is
// needed to remove exactly this handler, so handlers added in any other way are not covered by
// Unsubscribe.
template <class... A>
void AdManager::Hook(Event<A...> AdsSdk::Callbacks::*callback, void (AdManager::*method)(A...)) {
  auto id = (AdsSdk::callbacks().*callback).Add(*this, [this, method](A... args) { (this->*method)(args...); });
  unhooks_.push_back([callback, id] { (AdsSdk::callbacks().*callback).Remove(id); });
}

// --- start-up and consent ---

void AdManager::Init() {
  Log::Info("[AD] Zumavo init...");
  // Hooked before the SDK starts, so the ready event cannot come before its handler.
  Hook(&AdsSdk::Callbacks::OnSdkInitializedEvent, &AdManager::CheckGDPR);
  AdsSdk::SetSdkKey(sdkKey);
  AdsSdk::InitializeSdk();
}

void AdManager::CheckGDPR(const AdsSdkConfiguration& configuration) {
  // A player who has never answered counts as not completed, and so gets the dialog unless the SDK
  // says that consent does not apply.
  const int status = Prefs::GetInt(PrivacyPolicy::POLICY_KEY, PolicyStatus::NotCompleted);
  if (status == PolicyStatus::CompletedAccepted || configuration.consentDialogState == ConsentDialogState::DoesNotApply) {
    OnInit();
    return;
  }
  GameObject* source = policyPrefab ? policyPrefab->root() : nullptr;
  GameObject* dialogObject = source ? Instantiate(*source) : nullptr;
  PrivacyPolicy* dialog = dialogObject ? dialogObject->GetComponent<PrivacyPolicy>() : nullptr;
  if (!dialog) {
    // Without the dialog nobody can consent, and without consent no advert may run.
    Log::Error("[AD] The consent dialog template has no PrivacyPolicy; adverts stay off");
    return;
  }
  // The dialog is an object of its own and may outlive this manager, so its answer goes through
  // ForRequester.
  dialog->AskGDPR(ForRequester(*this, [this] { OnInit(); }));
}

// Reached straight from CheckGDPR or later from the dialog. A second pass would hook the handlers
// again, and each event would then be handled twice.
void AdManager::OnInit() {
  if (isLoaded) return;  // the formats start once
  Log::Info("[AD] Zumavo init complete!");
  InitBanner();
  InitInterstitial();
  InitRewarded();
  isLoaded = true;
}

// --- banner ---

void AdManager::InitBanner() {
  Hook(&AdsSdk::Callbacks::OnBannerAdLoadedEvent, &AdManager::ShowBanner);
  Hook(&AdsSdk::Callbacks::OnBannerAdLoadFailedEvent, &AdManager::OnBannerLoadFailed);
  // Loading comes after the hooks, so that its result finds them in place.
  LoadBanner();
  Notice("banner_init");
}

void AdManager::LoadBanner() {
  AdsSdk::CreateBanner(bannerKey, BannerPosition::BottomCenter);
  AdsSdk::SetBannerBackgroundColor(bannerKey, glm::vec4(1.0f));
}

void AdManager::ShowBanner(const std::string&, const AdInfo&) {
  AdsSdk::ShowBanner(bannerKey);
  const AdRectangle layout = AdsSdk::GetBannerLayout(bannerKey);
  // The height is at least 50, even when the layout reports less: 0 gives 50, 90 stays 90. It is
  // stored before the event so that listeners read the new value.
  bannerHeigth = std::max(50.0f, layout.height);
  OnBannerChange.Invoke();
  Notice("banner_loaded");
}

void AdManager::OnBannerLoadFailed(const std::string&, const AdErrorInfo&) { Notice("banner_load_failed"); }

// --- interstitial ---

void AdManager::InitInterstitial() {
  interstitialData = std::make_shared<AdData>();
  Hook(&AdsSdk::Callbacks::OnInterstitialLoadFailedEvent, &AdManager::OnInterstitialLoadFailed);
  Hook(&AdsSdk::Callbacks::OnInterstitialDisplayedEvent, &AdManager::OnInterstitialDisplayed);
  Hook(&AdsSdk::Callbacks::OnInterstitialAdFailedToDisplayEvent, &AdManager::OnInterstitialDisplayFailed);
  Hook(&AdsSdk::Callbacks::OnInterstitialClickedEvent, &AdManager::OnAdClicked);
  Hook(&AdsSdk::Callbacks::OnInterstitialLoadedEvent, &AdManager::OnInterstitiaLoaded);
  Hook(&AdsSdk::Callbacks::OnInterstitialHiddenEvent, &AdManager::OnInterstitialHidden);
  LoadInterstitial();
}

void AdManager::LoadInterstitial() {
  AdsSdk::LoadInterstitial(interstitialKey);
  Notice("interstitial_load");
}

void AdManager::OnInterstitiaLoaded(const std::string&, const AdInfo&) {
  // A success starts the retry delays from the shortest again.
  interstitialLoadAttempt = 0;
  Notice("interstitial_loaded");
}

void AdManager::OnInterstitialLoadFailed(const std::string&, const AdErrorInfo&) {
  // Counted before the delay is worked out, so the first failure waits 2 seconds and not 1.
  ++interstitialLoadAttempt;
  TryLoad([this] { LoadInterstitial(); }, RetryDelay(interstitialLoadAttempt));
  Notice("interstitial_load_failed");
}

void AdManager::TryShowInterstitial(const std::string& place) {
  if (Time::realtimeSinceStartup() <= nextPossibleAd) return;
  interstitialData = std::make_shared<AdData>();
  ShowInterstitial(place);
}

// Inside the waiting time no advert is shown and the callback runs at once, so the caller can
// carry on either way.
void AdManager::TryShowInterstitial(const std::string& place, Callback onClose) {
  if (Time::realtimeSinceStartup() <= nextPossibleAd) {
    if (onClose) onClose();
    return;
  }
  interstitialData = std::make_shared<AdData>();
  // ShowInterstitial puts a new record in place before it returns. This first record serves the
  // case where nothing is ready and is closed inside that call; an advert that is shown needs the
  // callback on the new one.
  interstitialData->SetOnClosed(onClose);
  const bool shown = AdsSdk::IsInterstitialReady(interstitialKey);
  ShowInterstitial(place);
  // When nothing was ready the callback has run already; it must not wait on the new record.
  if (shown) interstitialData->SetOnClosed(std::move(onClose));
}

void AdManager::ShowInterstitial(const std::string& place) {
  const bool ready = AdsSdk::IsInterstitialReady(interstitialKey);
  Report("video_ads_available", "[Analytics] Ad avalible ", INTERSTITIAL, place, ready ? "success" : "not_available");
  if (ready) {
    AdsSdk::ShowInterstitial(interstitialKey);
    Report("video_ads_started", "[Analytics] Ad started ", INTERSTITIAL, place, "start");
  } else if (interstitialData) {
    // An exception from the callback is only logged, so the fresh record below is still made.
    try {
      interstitialData->AfterClose();
    } catch (const std::exception& e) {
      Log::Info(std::string("[WARNING] Callback exception: ") + e.what());
    }
  }
  interstitialData = FreshRecord(place);
}

void AdManager::OnInterstitialDisplayed(const std::string&, const AdInfo&) { Notice("interstitial_displayed"); }

void AdManager::OnAdClicked(const std::string&, const AdInfo&) {
  if (interstitialData) interstitialData->result = "clicked";
  Notice("interstitial_clicked");
}

void AdManager::OnInterstitialHidden(const std::string&, const AdInfo&) {
  LoadInterstitial();
  // The wait counts from the moment the advert closes, not from when it opened.
  nextPossibleAd = Time::realtimeSinceStartup() + ADS_DELAY;
  if (!interstitialData) return;
  // Holding a second reference keeps the record alive if its callback shows another advert and so
  // replaces interstitialData.
  std::shared_ptr<AdData> record = interstitialData;
  Report("video_ads_watch", "[Analytics] Ad watched ", INTERSTITIAL, record->placment, record->result, record.get());
  record->AfterClose();
}

// The close callback runs here as well, so a caller waiting for the advert is released. The
// earliest time for the next one is not moved.
void AdManager::OnInterstitialDisplayFailed(const std::string&, const AdErrorInfo&, const AdInfo&) {
  LoadInterstitial();
  if (interstitialData) std::shared_ptr<AdData>(interstitialData)->AfterClose();
}

// --- rewarded ---

void AdManager::InitRewarded() {
  rewardedData = std::make_shared<AdData>();
  Hook(&AdsSdk::Callbacks::OnRewardedAdLoadedEvent, &AdManager::OnRewardedLoad);
  Hook(&AdsSdk::Callbacks::OnRewardedAdLoadFailedEvent, &AdManager::OnRewardedLoadFailed);
  Hook(&AdsSdk::Callbacks::OnRewardedAdDisplayedEvent, &AdManager::OnRewardedDisplayed);
  Hook(&AdsSdk::Callbacks::OnRewardedAdFailedToDisplayEvent, &AdManager::OnRewardedDisplayedFailed);
  Hook(&AdsSdk::Callbacks::OnRewardedAdHiddenEvent, &AdManager::OnRewardedHidden);
  Hook(&AdsSdk::Callbacks::OnRewardedAdClickedEvent, &AdManager::OnRewardedClicked);
  Hook(&AdsSdk::Callbacks::OnRewardedAdReceivedRewardEvent, &AdManager::OnRewardedEarnded);
  Hook(&AdsSdk::Callbacks::OnRewardedAdRevenuePaidEvent, &AdManager::OnAdPaid);
  LoadRewarded();
}

void AdManager::LoadRewarded() {
  AdsSdk::LoadRewardedAd(rewardedKey);
  Notice("rewarded_load");
}

bool AdManager::IsRewardingReady() const { return AdsSdk::IsRewardedAdReady(rewardedKey); }

// A request made while an advert is showing is dropped without running its callback. If no advert
// is ready the reward callback is not kept either, and the request shows only in the report and in
// rewardedShowFailed.
void AdManager::ShowRewarded(Callback rewarding, const std::string& place) {
  if (rewardedData && rewardedData->isAdShowing) {
    Log::Info("[WARN] Attempt second rewarded");
    return;
  }
  const bool ready = IsRewardingReady();
  Report("video_ads_available", "[Analytics] Ad avalible ", REWARDED, place, ready ? "success" : "not_available");
  if (ready) {
    onRewardEarned = std::move(rewarding);
    AdsSdk::ShowRewardedAd(rewardedKey);
    Report("video_ads_started", "[Analytics] Ad started ", REWARDED, place, "start");
  }
  rewardedShowFailed = !ready;
  rewardedData = FreshRecord(place);
  // Only a shown advert marks the record as busy; otherwise no closing event would come to free it
  // and later requests would be refused.
  rewardedData->isAdShowing = ready;
  // Stands until a click or an earned reward overwrites it, so an advert closed early is reported
  // as canceled.
  rewardedData->result = "canceled";
  RaiseReadiness(false);
}

// The fail callback covers only the case where no advert is ready at the time of the request.
void AdManager::ShowRewarded(Callback rewarding, Callback fail, const std::string& place) {
  if (!IsRewardingReady()) {
    if (fail) fail();
    return;
  }
  ShowRewarded(std::move(rewarding), place);
}

// Forwards unchanged, so the rules of ShowRewarded apply here too.
void AdManager::SafeShowRewarded(Callback rewarding, const std::string& place) { ShowRewarded(std::move(rewarding), place); }

void AdManager::OnRewardedLoad(const std::string&, const AdInfo&) {
  rewardedLoadAttempt = 0;
  Notice("rewarded_loaded");
  RaiseReadiness(IsRewardingReady());
  rewardedShowFailed = false;
}

void AdManager::OnRewardedLoadFailed(const std::string&, const AdErrorInfo&) {
  ++rewardedLoadAttempt;
  TryLoad([this] { LoadRewarded(); }, RetryDelay(rewardedLoadAttempt));
  Notice("rewarded_load_failed");
  RaiseReadiness(false);
  rewardedShowFailed = false;
}

void AdManager::OnRewardedDisplayed(const std::string&, const AdInfo&) {
  Notice("rewarded_displayed");
  RaiseReadiness(IsRewardingReady());
  rewardedShowFailed = false;
}

void AdManager::OnRewardedClicked(const std::string&, const AdInfo&) {
  if (rewardedData) rewardedData->result = "clicked";
}

void AdManager::OnRewardedEarnded(const std::string&, const AdReward&, const AdInfo&) {
  if (!rewardedData) return;
  // Payment depends on this flag and not on the result text, which a later click can change to
  // "clicked".
  rewardedData->isRewardEarned = true;
  rewardedData->result = "watched";
}

void AdManager::OnRewardedHidden(const std::string&, const AdInfo&) {
  LoadRewarded();
  std::shared_ptr<AdData> record = rewardedData ? rewardedData : std::make_shared<AdData>();
  Report("video_ads_watch", "[Analytics] Ad watched ", REWARDED, record->placment, record->result, record.get());
  // Taken out first: one advert pays at most once, and never one closed early.
  Callback reward = std::exchange(onRewardEarned, nullptr);
  if (record->isRewardEarned) {
    // An earned reward also holds back the next interstitial; one closed early does not.
    nextPossibleAd = Time::realtimeSinceStartup() + REWARDED_DELAY;
    if (reward) {
      try {
        reward();
      } catch (const std::exception& e) {
        // The advert must still close, or every later request counts as a second one.
        Log::Info(std::string("[WARNING] Callback exception: ") + e.what());
      }
    }
  }
  rewardedShowFailed = false;
  RaiseReadiness(IsRewardingReady());
  // Closing comes last, so the record still counts as showing while the reward callback runs, and
  // a rewarded advert requested from inside it is refused.
  record->AfterClose();
}

void AdManager::OnRewardedDisplayedFailed(const std::string&, const AdErrorInfo&, const AdInfo&) {
  LoadRewarded();
  // An advert that could not be displayed pays nothing, and its callback must not be left for the
  // next one.
  onRewardEarned = nullptr;
  rewardedShowFailed = false;
  RaiseReadiness(false);
  if (rewardedData) std::shared_ptr<AdData>(rewardedData)->AfterClose();
}

void AdManager::OnAdPaid(const std::string&, const AdInfo&) {}

// --- shared ---

void AdManager::TryLoad(Callback load, float delay) { StartRoutine(WaitForLoad(std::move(load), delay)); }

// Both arguments are taken by value, so the coroutine owns them during the wait; a reference to
// the caller's temporary would be dangling by then.
Routine AdManager::WaitForLoad(Callback load, float delay) {
  co_await WaitForSeconds{delay};
  load();
}

// Doubles with each failure and stops growing at the sixth: 2, 4, 8, 16, 32, then 64 seconds.
float AdManager::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

std::shared_ptr<AdManager::AdData> AdManager::FreshRecord(const std::string& place) const {
  auto record = std::make_shared<AdData>();
  record->placment = place;
  // The level data is captured when the advert is requested, because the level may have changed by
  // the time the watch report is sent.
  if (levelDataSource) record->savedArgs = levelDataSource();
  return record;
}

void AdManager::RaiseReadiness(bool ready) {
  if (onRewardedReadyChange.HasListeners()) onRewardedReadyChange.Invoke(ready);
}

void AdManager::Report(const char* event, const char* logPrefix, const char* adType, const std::string& placement,
                       const std::string& result, const AdData* watched) const {
  AnalyticsParams params;
  params.emplace_back("ad_type", std::string(adType));
  params.emplace_back("placement", placement);
  params.emplace_back("result", result);
  params.emplace_back("connection", Reachability::IsReachable());
  // The saved level data is added only when a record is passed, which the watch reports do; the
  // available and started reports go without it.
  if (watched && watched->savedArgs)
    params.insert(params.end(), watched->savedArgs->begin(), watched->savedArgs->end());
  AnalyticsSdk::LogEvent(event, params);
  Log::Info(logPrefix + AnalyticsSdk::Render(params));
}

// Puts the common prefix in front: "banner_init" is sent as "ads_banner_init".
void AdManager::Notice(const std::string& what) const { AnalyticsServiceController::SendEvent("ads_" + what); }

// The stored handlers point at this object while the SDK's callback list is shared, so they have
// to go when the object does.
void AdManager::Unsubscribe() {
  for (auto& unhook : unhooks_) unhook();
  unhooks_.clear();
}

}  // namespace tr
