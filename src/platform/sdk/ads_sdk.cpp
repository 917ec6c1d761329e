/*
 * Plays an advert network inside the process: it loads, shows, clicks and closes adverts and tells
 * the game through events. Everything lives in the one NetworkState that State() returns. Requests
 * change that state at once but answer through Post, which queues a delivery on the network's own
 * clock. Tick moves that clock, advances the shown advert and runs the deliveries that are due, so
 * handlers run inside Tick and not inside the request. Chance comes from one seeded generator,
 * unless a scripted outcome decides instead.
 */
#include "platform/sdk/ads_sdk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/engine_reset.h"
#include "platform/core/time.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace tr {
namespace {

enum class LoadState { Idle, Loading, Ready };

// A callback waiting for the network's clock to reach `at`. order breaks ties, so callbacks due at
// the same time run in the order they were posted.
struct Delivery {
  double at;
  long long order;
  std::function<void()> deliver;
};

// What a scripted outcome does to a shown advert, in seconds after it was displayed.
struct Plan {
  // An empty time leaves that step to the player.
  std::optional<float> clickAt;
  std::optional<float> closeAt;
};

struct Showing {
  ShownAdvert advert;
  Plan plan;
  // Set by the first click, after which further presses by the player are not reported.
  bool clicked = false;
};

struct Banner {
  std::string adUnit;
  bool created = false;
  bool visible = false;
  // Stays true after the first successful load: a refresh that fails leaves the banner up.
  bool loaded = false;
  glm::vec4 color{1.0f};
  BannerPosition position = BannerPosition::BottomCenter;
};

struct NetworkState {
  // Events keep their handlers when assigned, so a reset makes a fresh set.
  std::unique_ptr<AdsSdk::Callbacks> callbacks = std::make_unique<AdsSdk::Callbacks>();
  AdsNetworkSettings settings;
  // Kept beside the generator, which cannot tell what it was seeded with; Reset and the debugger's
  // report need it.
  std::uint32_t seed = 1;
  std::mt19937 random{1};
  // Seconds summed up from Tick's unscaled time, so it runs on while game time is held.
  double now = 0.0;
  long long order = 0;
  std::vector<Delivery> queue;
  std::string sdkKey;
  bool initialized = false;
  bool initializing = false;
  bool userConsent = false;
  std::map<std::string, LoadState, std::less<>> interstitials;
  std::map<std::string, LoadState, std::less<>> rewarded;
  Banner banner;
  std::optional<Showing> showing;
  bool debugger = false;
  bool Covered() const { return showing.has_value() || debugger; }
};

// Made on first use. The second static runs its initializer once, so the reset hook is registered
// a single time however often this is called.
NetworkState& State() {
  static NetworkState state;
  // The settings and the scripted outcomes are the launcher's and the driver's; what the
  // network holds for the game (loads, the shown advert, subscribers) ends with the engine.
  static const bool registered = [] {
    EngineReset::Register("AdsSdk", [] { AdsSdk::Reset(); });
    return true;
  }();
  (void)registered;
  return state;
}

// Even a delay of 0 waits for Tick, so a caller does not get its answer before its own call has
// returned. At 3.0 s a delay of 0.5 is delivered by the first Tick that reaches 3.5.
void Post(double delay, std::function<void()> deliver) {
  auto& state = State();
  state.queue.push_back({state.now + delay, state.order++, std::move(deliver)});
}

// Something full screen is over the game (an advert, the debugger): game time stands still
// and the game gets no input. Time runs again at once when it goes, before the callbacks that
// may pause or resume the game themselves; the input comes back at the frame's end (Tick), so
// the press that closed it stays its own.
void UpdateCover() {
  // Has to run after showing or debugger has changed, as it reads both. With an advert and the
  // debugger up together, closing one leaves the game held by the other.
  auto& state = State();
  Time::SetHeld(state.Covered());
  // The network is the one that takes the input, so the input's own flag says whether it has.
  if (state.Covered() && !Input::captured()) Input::SetCaptured(true);
}

// Certain outcomes return before the generator is touched, so a share of 0 or 1 does not shift the
// random sequence for later draws.
bool Draw(float probability) {
  if (probability >= 1.0f) return true;
  if (probability <= 0.0f) return false;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(State().random) < probability;
}

AdInfo Info(const std::string& adUnit, const char* format) {
  AdInfo info;
  info.adUnitIdentifier = adUnit;
  info.format = format;
  return info;
}

AdErrorInfo Error(int code, std::string message) { return {code, std::move(message)}; }

// A load answers after the latency: an advert with the fill rate (or a scripted "noFill").
bool LoadFills() {
  // Only a noFill at the head of the script is taken here. Any other outcome is meant for a shown
  // advert and stays for Show, while this load falls back to the fill rate.
  if (auto next = ScriptedAds::PeekOutcome(); next && *next == AdOutcome::NoFill) {
    ScriptedAds::TakeNextOutcome();
    return false;
  }
  return Draw(State().settings.fill);
}

using Units = std::map<std::string, LoadState, std::less<>>;

// Serves both kinds of full-screen advert; the member pointers pick the events that answer.
void Load(Units& units, const std::string& adUnit, const char* format,
          Event<const std::string&, const AdInfo&> AdsSdk::Callbacks::*loaded,
          Event<const std::string&, const AdErrorInfo&> AdsSdk::Callbacks::*failed) {
  // An ad unit seen for the first time is added here as Idle, the enum's zero value.
  LoadState& unit = units[adUnit];
  if (unit != LoadState::Idle) return;  // one load at a time; a loaded advert stays loaded
  unit = LoadState::Loading;
  // The map can be held by reference because it sits in the static state, whose address does not
  // change, even in a Reset. The ad unit is copied, since the caller's string may be gone by then.
  Post(State().settings.latency, [&units, adUnit, format, loaded, failed] {
    auto& callbacks = *State().callbacks;
    if (!State().initialized) return;
    if (LoadFills()) {
      // The state changes before the event is raised, so a handler can show this advert at once,
      // or load again after a failure.
      units[adUnit] = LoadState::Ready;
      (callbacks.*loaded)(adUnit, Info(adUnit, format));
    } else {
      units[adUnit] = LoadState::Idle;
      (callbacks.*failed)(adUnit, Error(204, "No fill"));
    }
  });
}

// Looks up with find, because operator[] would add every unit that was merely asked about, and the
// debugger would list it.
bool Ready(const Units& units, const std::string& adUnit) {
  auto it = units.find(adUnit);
  return it != units.end() && it->second == LoadState::Ready;
}

Plan PlanFor(AdOutcome outcome, float length) {
  // Half the length but at most a second: 1 s into a 5 s advert, 0.5 s into a 1 s one.
  const float early = std::min(1.0f, length * 0.5f);
  switch (outcome) {
    case AdOutcome::Watched: return {std::nullopt, length};
    case AdOutcome::ClosedEarly: return {std::nullopt, early};
    // Clicks early but still runs to its end before it closes.
    case AdOutcome::Clicked: return {early, length};
    default: return {};
  }
}

// Refusals are not returned to the caller; they arrive as a failed-to-display event. The checks
// for a ready advert and a free screen come before the script is read, so a refused call uses up
// no scripted outcome.
void Show(bool rewarded, const std::string& adUnit) {
  auto& state = State();
  Units& units = rewarded ? state.rewarded : state.interstitials;
  const char* format = rewarded ? "rewarded" : "interstitial";
  auto failed = rewarded ? &AdsSdk::Callbacks::OnRewardedAdFailedToDisplayEvent
                         : &AdsSdk::Callbacks::OnInterstitialAdFailedToDisplayEvent;
  auto fail = [&](int code, std::string why) {
    // Runs after Show has returned, so it copies all it needs; format can stay a pointer because
    // it points at a literal.
    Post(0.0, [adUnit, format, failed, code, why] { ((*State().callbacks).*failed)(adUnit, Error(code, why), Info(adUnit, format)); });
  };
  if (!Ready(units, adUnit)) return fail(-24, "No advert is ready for " + adUnit);
  if (state.showing) return fail(-23, "Another advert is on screen");
  // Done before the display can fail below, so a failed display costs the loaded advert as well
  // and the game has to load again.
  units[adUnit] = LoadState::Idle;  // a shown advert is used up

  std::optional<AdOutcome> scripted;
  // A noFill at the head belongs to the next load and is left there. This advert then counts as
  // unscripted.
  if (auto next = ScriptedAds::PeekOutcome(); next && *next != AdOutcome::NoFill) scripted = ScriptedAds::TakeNextOutcome();
  // A scripted outcome replaces chance altogether: the failure share is drawn only when nothing
  // was scripted.
  if (scripted == AdOutcome::DisplayFailure || (!scripted && Draw(state.settings.displayFailure)))
    return fail(-4205, "The advert failed to display");

  Showing showing;
  showing.advert.adUnitIdentifier = adUnit;
  showing.advert.rewarded = rewarded;
  showing.advert.length = state.settings.length;
  showing.advert.scripted = scripted.has_value();
  if (scripted) showing.plan = PlanFor(*scripted, state.settings.length);
  state.showing = showing;
  // Comes after showing is set, which is what makes the cover hold game time and take the input.
  UpdateCover();
  auto displayed = rewarded ? &AdsSdk::Callbacks::OnRewardedAdDisplayedEvent : &AdsSdk::Callbacks::OnInterstitialDisplayedEvent;
  Post(0.0, [adUnit, format, displayed] { ((*State().callbacks).*displayed)(adUnit, Info(adUnit, format)); });
}

void Hide() {
  auto& state = State();
  if (!state.showing) return;
  // A copy, because the reset below destroys the original and the events still need its kind and
  // ad unit.
  const ShownAdvert advert = state.showing->advert;
  state.showing.reset();
  UpdateCover();
  const char* format = advert.rewarded ? "rewarded" : "interstitial";
  auto hidden = advert.rewarded ? &AdsSdk::Callbacks::OnRewardedAdHiddenEvent : &AdsSdk::Callbacks::OnInterstitialHiddenEvent;
  const std::string adUnit = advert.adUnitIdentifier;
  // Posted before the hidden event and with the same due time, so the game hears of the revenue
  // first.
  if (advert.rewarded)
    Post(0.0, [adUnit] { State().callbacks->OnRewardedAdRevenuePaidEvent(adUnit, Info(adUnit, "rewarded")); });
  Post(0.0, [adUnit, format, hidden] { ((*State().callbacks).*hidden)(adUnit, Info(adUnit, format)); });
}

void Click() {
  auto& state = State();
  if (!state.showing) return;
  state.showing->clicked = true;
  const ShownAdvert& advert = state.showing->advert;
  // The advert may be closed before the event is delivered, so the event carries its own copy of
  // the ad unit.
  const std::string adUnit = advert.adUnitIdentifier;
  if (advert.rewarded)
    Post(0.0, [adUnit] { State().callbacks->OnRewardedAdClickedEvent(adUnit, Info(adUnit, "rewarded")); });
  else
    Post(0.0, [adUnit] { State().callbacks->OnInterstitialClickedEvent(adUnit, Info(adUnit, "interstitial")); });
}

void AdvanceShown(float dt) {
  auto& state = State();
  if (!state.showing) return;
  Showing& showing = *state.showing;
  ShownAdvert& advert = showing.advert;
  advert.elapsed += dt;
  if (showing.plan.clickAt && advert.elapsed >= *showing.plan.clickAt) {
    // Cleared so that the scripted click happens once and not in every later frame.
    showing.plan.clickAt.reset();
    Click();
  }
  // Comes before the scripted close: a watched advert closes exactly at its length, so both fall
  // in the same frame, and the reward must be posted ahead of the hidden event.
  if (advert.rewarded && !advert.rewardGiven && advert.elapsed >= advert.length) {
    advert.rewardGiven = true;
    const std::string adUnit = advert.adUnitIdentifier;
    Post(0.0, [adUnit] { State().callbacks->OnRewardedAdReceivedRewardEvent(adUnit, AdReward{}, Info(adUnit, "rewarded")); });
  }
  // Has to be the last step, since Hide destroys the object that showing and advert refer to.
  if (showing.plan.closeAt && advert.elapsed >= *showing.plan.closeAt) Hide();
}

// The banner loads itself after the latency and reloads on its refresh period, also after a
// failed load: the game never asks again.
void LoadBanner() {
  Post(State().settings.latency, [] {
    auto& state = State();
    // Ends the chain of reloads when the banner no longer exists.
    if (!state.banner.created) return;
    const std::string adUnit = state.banner.adUnit;
    if (Draw(state.settings.fill)) {
      state.banner.loaded = true;
      state.callbacks->OnBannerAdLoadedEvent(adUnit, Info(adUnit, "banner"));
    } else {
      state.callbacks->OnBannerAdLoadFailedEvent(adUnit, Error(204, "No fill"));
    }
    // The wait starts at this answer and the latency is added again: a refresh of 10 s and a
    // latency of 0.5 s give answers about 10.5 s apart. The minimum of 1 s keeps tiny settings
    // from reloading without pause.
    Post(std::max(1.0f, state.settings.bannerRefresh), [] { LoadBanner(); });
  });
}

// The shortest text that reads back to the same float ("0.1", not "0.100000001"), in any locale.
std::string Number(float value) {
  char text[32];
  // to_chars writes no terminating zero, so the returned end gives the length. The buffer is ample
  // for the shortest form of any float.
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

bool ParseShare(std::string_view text, float& out) {
  // strtof needs a terminated string, which a string_view does not promise.
  std::string copy(text);
  char* end = nullptr;
  out = std::strtof(copy.c_str(), &end);
  // The whole text must be used up, so "0.5x" is refused. Empty text needs its own test, because
  // strtof stops right on the terminator there.
  return !copy.empty() && *end == '\0';
}

}  // namespace

AdsSdk::Callbacks& AdsSdk::callbacks() { return *State().callbacks; }

void AdsSdk::SetSdkKey(const std::string& key) { State().sdkKey = key; }

void AdsSdk::InitializeSdk() {
  auto& state = State();
  // Repeated calls, while starting or afterwards, raise no second event.
  if (state.initialized || state.initializing) return;
  state.initializing = true;
  Post(0.0, [] {
    auto& s = State();
    s.initializing = false;
    // Set before the event, so a handler that asks IsInitialized or starts loading finds the
    // network up.
    s.initialized = true;
    AdsSdkConfiguration configuration;
    // A scripted answer wins over the configured one; the report follows the same rule.
    configuration.consentDialogState = ScriptedAds::consentDialog().value_or(s.settings.consent);
    s.callbacks->OnSdkInitializedEvent(configuration);
  });
}

bool AdsSdk::IsInitialized() { return State().initialized; }
void AdsSdk::SetHasUserConsent(bool consent) { State().userConsent = consent; }
bool AdsSdk::HasUserConsent() { return ScriptedAds::userConsent().value_or(State().userConsent); }

void AdsSdk::CreateBanner(const std::string& adUnit, BannerPosition position) {
  auto& banner = State().banner;
  // There is one banner. Later calls are ignored, even for another ad unit or position.
  if (banner.created) return;
  banner.adUnit = adUnit;
  banner.created = true;
  banner.position = position;
  LoadBanner();
}

void AdsSdk::SetBannerBackgroundColor(const std::string& adUnit, glm::vec4 color) {
  if (State().banner.adUnit == adUnit) State().banner.color = color;
}

void AdsSdk::ShowBanner(const std::string& adUnit) {
  // Takes effect only for the unit given to CreateBanner, which has to come first. It may precede
  // the load: the banner then appears when its first load succeeds.
  if (State().banner.adUnit == adUnit) State().banner.visible = true;
}

AdRectangle AdsSdk::GetBannerLayout(const std::string& adUnit) {
  return State().banner.adUnit == adUnit ? BannerRect() : AdRectangle{};
}

AdRectangle AdsSdk::BannerRect() {
  const auto& banner = State().banner;
  // Empty until the first successful load, so a layout made around the banner keeps no room for it
  // before then.
  if (!banner.loaded) return {};
  // A standard 320 x 50 banner on a phone 360 units across its short side, stretched over the
  // screen's width: turned to landscape, the phone's units stay the same size.
  const glm::vec2 screen = Input::State().screenSize;
  // 1080 x 1920 gives 50 * 1080 / 360 = 150 pixels, and so does 1920 x 1080.
  const float height = std::round(50.0f * std::min(screen.x, screen.y) / 360.0f);
  // y counts up from the bottom of the screen, so a banner at the top starts one banner height
  // below the upper edge.
  const float y = banner.position == BannerPosition::BottomCenter ? 0.0f : screen.y - height;
  return {0.0f, y, screen.x, height};
}

void AdsSdk::LoadInterstitial(const std::string& adUnit) {
  Load(State().interstitials, adUnit, "interstitial", &Callbacks::OnInterstitialLoadedEvent,
       &Callbacks::OnInterstitialLoadFailedEvent);
}
bool AdsSdk::IsInterstitialReady(const std::string& adUnit) { return Ready(State().interstitials, adUnit); }
void AdsSdk::ShowInterstitial(const std::string& adUnit) { Show(false, adUnit); }

void AdsSdk::LoadRewardedAd(const std::string& adUnit) {
  Load(State().rewarded, adUnit, "rewarded", &Callbacks::OnRewardedAdLoadedEvent, &Callbacks::OnRewardedAdLoadFailedEvent);
}
bool AdsSdk::IsRewardedAdReady(const std::string& adUnit) { return Ready(State().rewarded, adUnit); }
void AdsSdk::ShowRewardedAd(const std::string& adUnit) { Show(true, adUnit); }

void AdsSdk::CloseShownAdvert() {
  auto& state = State();
  // The player's way out, held to CanClose. A scripted close calls Hide directly and does not ask.
  if (state.showing && state.showing->advert.CanClose()) Hide();
}

void AdsSdk::ClickShownAdvert() {
  auto& state = State();
  if (state.showing && !state.showing->clicked) Click();
}

const ShownAdvert* AdsSdk::Showing() {
  auto& state = State();
  // Points into the network's state, so it must not be kept: it ends with the advert or with a
  // Reset.
  return state.showing ? &state.showing->advert : nullptr;
}

void AdsSdk::ShowMediationDebugger() {
  State().debugger = true;
  UpdateCover();
  Log::Info("[AD] Mediation debugger shown");
}

void AdsSdk::HideMediationDebugger() {
  if (!State().debugger) return;
  State().debugger = false;
  UpdateCover();
}

bool AdsSdk::MediationDebuggerShown() { return State().debugger; }

// Only reads the state, so calling it every frame changes nothing. Consent is shown as the game
// would see it, with scripted answers ahead of the stored ones.
std::string AdsSdk::DebuggerReport() {
  const auto& state = State();
  auto units = [](const Units& all) {
    std::string text;
    for (const auto& [unit, load] : all)
      text += "  " + unit + ": " + (load == LoadState::Ready ? "ready" : load == LoadState::Loading ? "loading" : "not loaded") + "\n";
    return text.empty() ? std::string("  none asked for\n") : text;
  };
  const auto& s = state.settings;
  std::string text;
  text += "SDK key: " + (state.sdkKey.empty() ? std::string("(none)") : state.sdkKey) + "\n";
  text += std::string("Initialised: ") + (state.initialized ? "yes" : state.initializing ? "starting" : "no") + "\n";
  text += std::string("Consent dialog: ") + Name(ScriptedAds::consentDialog().value_or(s.consent)) +
          ", user consent: " + (HasUserConsent() ? "given" : "not given") + "\n";
  auto percent = [](float share) { return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + " %"; };
  text += "Fill " + percent(s.fill) + ", answers after " + Number(s.latency) + " s\n";
  text += "Adverts run " + Number(s.length) + " s, display failures " + percent(s.displayFailure) +
          ", banner refresh " + Number(s.bannerRefresh) + " s\n";
  text += "Seed: " + std::to_string(state.seed) + "\n";
  text += "Interstitials:\n" + units(state.interstitials);
  text += "Rewarded:\n" + units(state.rewarded);
  text += "Banner: " + (state.banner.created ? state.banner.adUnit + (state.banner.loaded ? ", loaded" : ", loading") +
                                                     (state.banner.visible ? ", shown" : ", hidden")
                                               : std::string("not created")) + "\n";
  text += "Scripted outcomes waiting: " + std::to_string(ScriptedAds::PendingOutcomes()) + "\n";
  text += "Callbacks waiting: " + std::to_string(state.queue.size());
  return text;
}

bool AdsSdk::BannerVisible() {
  const auto& banner = State().banner;
  // Needs both the game's wish and a load, in whichever order they came.
  return banner.visible && banner.loaded;
}
glm::vec4 AdsSdk::BannerColor() { return State().banner.color; }

void AdsSdk::Tick(float unscaledDelta) {
  auto& state = State();
  // The clock moves before the advert does, so what AdvanceShown posts without delay is already
  // due and is delivered in this same call.
  state.now += unscaledDelta;
  AdvanceShown(unscaledDelta);
  // Runs ahead of the deliveries, so a handler that shows the next advert takes the input afresh
  // and keeps it.
  if (Input::captured() && !state.Covered()) Input::SetCaptured(false);
  // Most frames have nothing due; those must not allocate.
  if (std::none_of(state.queue.begin(), state.queue.end(), [&](const Delivery& d) { return d.at <= state.now; })) return;
  // What is due now; callbacks queued while these run wait for the next boundary.
  std::vector<Delivery> due;
  // Gathers the waiting deliveries at the front and the due ones behind split, where they can be
  // moved out and cut off in one go.
  auto split = std::stable_partition(state.queue.begin(), state.queue.end(),
                                     [&](const Delivery& d) { return d.at > state.now; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(state.queue.end()));
  // The due ones leave the queue before any of them runs, because a handler may post again and so
  // grow the vector.
  state.queue.erase(split, state.queue.end());
  // By due time, then by order of posting, since one long frame can make deliveries with different
  // delays due together.
  std::sort(due.begin(), due.end(), [](const Delivery& a, const Delivery& b) {
    return a.at != b.at ? a.at < b.at : a.order < b.order;
  });
  for (auto& delivery : due) {
    try {
      delivery.deliver();
    } catch (const std::exception& e) {
      // A handler's fault must not stop the network or the frame.
      Log::Error(std::string("[AD] A callback failed: ") + e.what());
    }
  }
}

void AdsSdk::Configure(const AdsNetworkSettings& settings) { State().settings = settings; }
const AdsNetworkSettings& AdsSdk::Settings() { return State().settings; }
void AdsSdk::Seed(std::uint32_t seed) {
  // Seeding with the same number restarts the same sequence of draws.
  State().seed = seed;
  State().random.seed(seed);
}

void AdsSdk::Reset() {
  // Input and game time are given back while the state can still tell that they were taken; once
  // it is replaced, Covered() is false and the hold on game time would stay.
  if (Input::captured()) Input::SetCaptured(false);
  if (State().Covered()) Time::SetHeld(false);
  // Settings and seed are carried over the replacement. Seeding again restarts the random
  // sequence, so the same requests after a reset meet the same chances.
  AdsNetworkSettings settings = State().settings;
  const std::uint32_t seed = State().seed;
  State() = NetworkState{};
  State().settings = settings;
  Seed(seed);
}

const char* AdsSdk::Name(ConsentDialogState state) {
  switch (state) {
    case ConsentDialogState::Applies: return "applies";
    case ConsentDialogState::DoesNotApply: return "doesNotApply";
    default: return "unknown";
  }
}

// Writes the same keys that Parse reads, with numbers that read back to the same floats.
std::string AdsNetworkSettings::ToString() const {
  return "fill=" + Number(fill) + ",latency=" + Number(latency) + ",consent=" + AdsSdk::Name(consent) +
         ",displayFailure=" + Number(displayFailure) + ",length=" + Number(length) + ",refresh=" + Number(bannerRefresh);
}

// Starts from the defaults, so empty text is valid and settings left out keep their default. When
// a key is repeated, the last one wins. The first bad item ends the parse with no settings at all,
// and error may be null.
std::optional<AdsNetworkSettings> AdsNetworkSettings::Parse(std::string_view text, std::string* error) {
  AdsNetworkSettings settings;
  auto fail = [&](std::string why) -> std::optional<AdsNetworkSettings> {
    if (error) *error = "--ads: " + why;
    return std::nullopt;
  };
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    // The last item has no comma and must be handled apart: npos + 1 wraps round to 0, which would
    // take the same text again without end.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    // Lets a doubled or trailing comma pass, as in "fill=1,,latency=0,".
    if (item.empty()) continue;
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) return fail("\"" + std::string(item) + "\" is not key=value");
    const std::string_view key = item.substr(0, equals);
    const std::string_view value = item.substr(equals + 1);
    // The one setting that is a word, so it is handled before the value is read as a number.
    if (key == "consent") {
      auto state = ScriptedAds::ParseConsentDialog(value);
      if (!state) return fail("consent must be unknown, applies or doesNotApply, not \"" + std::string(value) + "\"");
      settings.consent = *state;
      continue;
    }
    float number = 0.0f;
    if (!ParseShare(value, number)) return fail(std::string(key) + " needs a number, not \"" + std::string(value) + "\"");
    if (key == "fill" || key == "displayFailure") {
      // Both ends are allowed: 0 rules the event out and 1 makes it certain.
      if (number < 0.0f || number > 1.0f) return fail(std::string(key) + " is a share from 0 to 1");
      (key == "fill" ? settings.fill : settings.displayFailure) = number;
    } else if (key == "latency") {
      if (number < 0.0f) return fail("latency is seconds, 0 or more");
      settings.latency = number;
    } else if (key == "length" || key == "refresh") {
      // Unlike latency, these two may not be 0.
      if (number <= 0.0f) return fail(std::string(key) + " is seconds, more than 0");
      (key == "length" ? settings.length : settings.bannerRefresh) = number;
    } else {
      return fail("unknown setting \"" + std::string(key) +
                  "\" (fill, latency, consent, displayFailure, length, refresh)");
    }
  }
  return settings;
}

}  // namespace tr
