#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/event.h"
#include "platform/sdk/scripted_ads.h"

namespace tr {

class Engine;

struct AdsSdkConfiguration {
  ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

struct AdInfo {
  std::string adUnitIdentifier;
  std::string format;  // "banner", "interstitial", "rewarded"
  std::string networkName = "Twinroad test network";
  double revenue = 0.0;
};

struct AdErrorInfo {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label = "coins";
  int amount = 1;
};

// Screen pixels, origin bottom left.
struct AdRectangle {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

enum class BannerPosition { TopCenter, BottomCenter };

// How the local test network behaves; the launcher's --ads option sets it, for example
// "fill=0.8,latency=1.5,consent=applies".
struct AdsNetworkSettings {
  float fill = 1.0f;            // share of loads that get an advert
  float latency = 0.5f;         // seconds from a load to its answer
  ConsentDialogState consent = ConsentDialogState::Unknown;
  float displayFailure = 0.0f;  // share of shows that fail to display
  float length = 5.0f;          // seconds an interstitial or rewarded advert runs
  float bannerRefresh = 30.0f;  // seconds between banner reloads

  static std::optional<AdsNetworkSettings> Parse(std::string_view text, std::string* error = nullptr);
  // The text Parse reads back to these settings (a recording keeps it, so a replay repeats them).
  std::string ToString() const;
};

// The full-screen advert on screen, for the overlay that draws it.
struct ShownAdvert {
  std::string adUnitIdentifier;
  bool rewarded = false;
  float elapsed = 0.0f;  // seconds of real time since it was displayed
  float length = 0.0f;
  bool rewardGiven = false;
  bool scripted = false;  // plays out by itself
  // Interstitials can be closed once they have run; rewarded adverts at any time, and closing
  // before the end forfeits the reward.
  bool CanClose() const { return rewarded || elapsed >= length; }
  float Remaining() const { return elapsed >= length ? 0.0f : length - elapsed; }
};

// The ads mediation SDK: a local test network with the operations and callbacks of a real
// one. Nothing a call causes is answered inside the call: every callback is queued and
// delivered on the main thread when the frame ends (Tick), so handlers may start routines and
// touch scene objects. Time is unscaled real time and draws come from the network's own seeded
// source, so headless runs repeat exactly.
class AdsSdk {
 public:
  struct Callbacks {
    Event<const AdsSdkConfiguration&> OnSdkInitializedEvent;
    Event<const std::string&, const AdInfo&> OnBannerAdLoadedEvent;
    Event<const std::string&, const AdErrorInfo&> OnBannerAdLoadFailedEvent;
    Event<const std::string&, const AdInfo&> OnInterstitialLoadedEvent;
    Event<const std::string&, const AdErrorInfo&> OnInterstitialLoadFailedEvent;
    Event<const std::string&, const AdInfo&> OnInterstitialDisplayedEvent;
    Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnInterstitialAdFailedToDisplayEvent;
    Event<const std::string&, const AdInfo&> OnInterstitialClickedEvent;
    Event<const std::string&, const AdInfo&> OnInterstitialHiddenEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdLoadedEvent;
    Event<const std::string&, const AdErrorInfo&> OnRewardedAdLoadFailedEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdDisplayedEvent;
    Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnRewardedAdFailedToDisplayEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdClickedEvent;
    Event<const std::string&, const AdReward&, const AdInfo&> OnRewardedAdReceivedRewardEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdRevenuePaidEvent;
  };
  static Callbacks& callbacks();

  static void SetSdkKey(const std::string& key);
  static void InitializeSdk();
  static bool IsInitialized();
  static void SetHasUserConsent(bool consent);
  static bool HasUserConsent();

  static void CreateBanner(const std::string& adUnit, BannerPosition position);
  static void SetBannerBackgroundColor(const std::string& adUnit, glm::vec4 color);
  static void ShowBanner(const std::string& adUnit);
  static AdRectangle GetBannerLayout(const std::string& adUnit);

  static void LoadInterstitial(const std::string& adUnit);
  static bool IsInterstitialReady(const std::string& adUnit);
  static void ShowInterstitial(const std::string& adUnit);

  static void LoadRewardedAd(const std::string& adUnit);
  static bool IsRewardedAdReady(const std::string& adUnit);
  static void ShowRewardedAd(const std::string& adUnit);

  // The player's hands on a shown advert (the overlay's buttons, tests).
  static void CloseShownAdvert();
  static void ClickShownAdvert();
  static const ShownAdvert* Showing();

  // The network's own debugging screen for testers: its set-up, consent, ad units and what it
  // is about to answer. Drawn full screen by the overlay; it holds the game like an advert.
  static void ShowMediationDebugger();
  static void HideMediationDebugger();
  static bool MediationDebuggerShown();
  static std::string DebuggerReport();

  // The banner as the overlay draws it.
  static bool BannerVisible();
  // Where the banner is drawn; empty until it has loaded.
  static AdRectangle BannerRect();
  static glm::vec4 BannerColor();

  // One frame boundary: advances loads and the shown advert, then delivers due callbacks.
  static void Tick(float unscaledDelta);

  static void Configure(const AdsNetworkSettings& settings);
  static const AdsNetworkSettings& Settings();
  // The seed stays through Reset, like the settings: each engine's network draws the same.
  static void Seed(std::uint32_t seed);
  // Back to a fresh network, with the settings and the seed kept; subscribers are dropped.
  static void Reset();
  static const char* Name(ConsentDialogState state);
};

// Installs the engine system that ticks the network at the end of every frame and draws its
// banner and full-screen adverts on a canvas of their own.
void InstallAdsNetwork(Engine& engine);

}  // namespace tr
