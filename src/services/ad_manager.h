#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/template.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/analytics_sdk.h"

namespace tr {

// The game's only gateway to the ads mediation SDK: starts it once per process, hands over to
// the consent dialog while consent is open, keeps the banner, shows interstitials at the
// game's breaks under a real-time pacing rule and rewarded adverts on request.
class AdManager : public Component {
  TR_COMPONENT(AdManager)

 public:
  using Callback = std::function<void()>;

  // One show request of a format.
  class AdData {
   public:
    bool isAdShowing = false;
    std::string placment = "in_game";
    int loadAttempt = 0;
    std::optional<AnalyticsParams> savedArgs;
    std::string result = "watched";
    bool isRewardEarned = false;

    void SetOnClosed(Callback onClosed) { this->onClosed = std::move(onClosed); }
    // Runs the close callback once; a second close only logs a warning.
    void AfterClose();

   private:
    Callback onClosed;
  };

  static inline Ref<AdManager> Instance;
  // Who builds the parameters of the level being played (the level flow sets it).
  static inline std::function<std::optional<AnalyticsParams>()> levelDataSource;
  // Readiness of a rewarded advert; buttons that need one follow it.
  static inline Event<bool> onRewardedReadyChange;

  static constexpr float ADS_DELAY = 35.0f;
  static constexpr float REWARDED_DELAY = 10.0f;
  static constexpr const char* AD_ID_KEY = "adUnitIdentifier";
  static constexpr const char* ERROR_INFO = "errorInfo";
  static constexpr const char* AD_INFO = "info";
  static constexpr const char* INTERSTITIAL = "interstitial";
  static constexpr const char* REWARDED = "rewarded";

  std::string sdkKey;
  std::string interstitialKey;
  std::string bannerKey;
  std::string rewardedKey;
  AssetRef<Template> policyPrefab;

  float nextPossibleAd = 0.0f;
  int interstitialLoadAttempt = 0;
  int rewardedLoadAttempt = 0;
  std::shared_ptr<AdData> interstitialData;
  std::shared_ptr<AdData> rewardedData;
  Callback onRewardEarned;
  bool rewardedShowFailed = false;
  Action OnBannerChange;
  bool isLoaded = false;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  float BannerHeigth() const { return bannerHeigth; }

  void TryShowInterstitial(const std::string& place);
  void TryShowInterstitial(const std::string& place, Callback onClose);
  void ShowRewarded(Callback rewarding, const std::string& place);
  void ShowRewarded(Callback rewarding, Callback fail, const std::string& place);
  void SafeShowRewarded(Callback rewarding, const std::string& place);
  bool IsRewardingReady() const;
  void TryLoad(Callback load, float delay);

  // Wraps a callback so that it runs only while its requester lives: an advert can close
  // after the scene that asked for it was reloaded. A dropped call logs one line.
  static Callback ForRequester(const Object& requester, Callback callback);

 private:
  void Init();
  void CheckGDPR(const AdsSdkConfiguration& configuration);
  void OnInit();

  void InitBanner();
  void LoadBanner();
  void ShowBanner(const std::string& adUnit, const AdInfo& info);
  void OnBannerLoadFailed(const std::string& adUnit, const AdErrorInfo& error);

  void InitInterstitial();
  void LoadInterstitial();
  void ShowInterstitial(const std::string& place);
  void OnInterstitiaLoaded(const std::string& adUnit, const AdInfo& info);
  void OnInterstitialLoadFailed(const std::string& adUnit, const AdErrorInfo& error);
  void OnInterstitialDisplayed(const std::string& adUnit, const AdInfo& info);
  void OnInterstitialDisplayFailed(const std::string& adUnit, const AdErrorInfo& error, const AdInfo& info);
  void OnAdClicked(const std::string& adUnit, const AdInfo& info);
  void OnInterstitialHidden(const std::string& adUnit, const AdInfo& info);

  void InitRewarded();
  void LoadRewarded();
  void OnRewardedLoad(const std::string& adUnit, const AdInfo& info);
  void OnRewardedLoadFailed(const std::string& adUnit, const AdErrorInfo& error);
  void OnRewardedDisplayed(const std::string& adUnit, const AdInfo& info);
  void OnRewardedDisplayedFailed(const std::string& adUnit, const AdErrorInfo& error, const AdInfo& info);
  void OnRewardedClicked(const std::string& adUnit, const AdInfo& info);
  void OnRewardedEarnded(const std::string& adUnit, const AdReward& reward, const AdInfo& info);
  void OnRewardedHidden(const std::string& adUnit, const AdInfo& info);
  void OnAdPaid(const std::string& adUnit, const AdInfo& info);

  Routine WaitForLoad(Callback load, float delay);
  static float RetryDelay(int attempt);
  std::shared_ptr<AdData> FreshRecord(const std::string& place) const;
  void RaiseReadiness(bool ready);
  void Report(const char* event, const char* logPrefix, const char* adType, const std::string& placement,
              const std::string& result, const AdData* watched = nullptr) const;
  void Notice(const std::string& what) const;
  // SDK callbacks reach this manager only while it lives.
  template <class... A>
  void Hook(Event<A...> AdsSdk::Callbacks::*callback, void (AdManager::*method)(A...));
  void Unsubscribe();

  float bannerHeigth = 0.0f;
  std::vector<std::function<void()>> unhooks_;
};

}  // namespace tr
