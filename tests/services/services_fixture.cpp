/*
 * Boots a game for each test and takes it down again, and gives the tests helpers to step frames,
 * set the clock and read logs and events. The SDKs and the log are static, so SetUp resets the
 * ads, analytics and input state before the app exists. Log and event lookups start at marks taken
 * after the boot.
 */
#include "services_fixture.h"

#include <random>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/sdk/reachability.h"
#include "platform/sdk/scripted_ads.h"
#include "platform/storage/key_value_store.h"
#include "services/analytics_service_controller.h"

namespace tr::test {

void ServicesFixture::SetUp() {
  Log::SetConsoleEnabled(false);
  Input::Reset();
  ScriptedAds::Clear();
  AdsSdk::Reset();
  AdsSdk::Configure(AdsNetworkSettings{});
  AnalyticsSdk::Clear();
  Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  // A random suffix gives each test its own folder, so stored preferences do not carry over.
  dataDir = std::filesystem::temp_directory_path() / ("twinroad-services-" + std::to_string(std::random_device{}()));
  AppOptions options;
  options.assets = TWINROAD_ASSET_DIR;
  options.dataDir = dataDir;
  options.display = display;
  app = std::make_unique<GameApp>(options);
  std::string error;
  // A failed boot skips the test only if a display was asked for; headless, the error fails it on
  // the next line.
  if (!app->Boot(&error) && display != AppOptions::Display::None) GTEST_SKIP() << error;
  ASSERT_TRUE(error.empty()) << error;
  logMark = Log::Mark();
  eventMark = AnalyticsSdk::Mark();
}

void ServicesFixture::TearDown() {
  // The app goes first, while the SDK state and data folder it uses still exist.
  app.reset();
  AdsSdk::Reset();
  ScriptedAds::Clear();
  std::filesystem::remove_all(dataDir);
}

AdsNetworkSettings ServicesFixture::Quick() {
  AdsNetworkSettings settings;
  settings.latency = 0.1f;
  settings.length = 2.0f;
  settings.consent = ConsentDialogState::DoesNotApply;
  return settings;
}

AdManager* ServicesFixture::StartManager(AdsNetworkSettings settings) {
  AdsSdk::Configure(settings);
  GameObject* object = app->engine().CreateGameObject("AdManager");
  manager = object->AddComponent<AdManager>();
  // The keys are set after the component is added but before a frame runs, so they are in place
  // when it starts.
  manager->sdkKey = "sdk-key";
  manager->interstitialKey = "inter";
  manager->bannerKey = "banner";
  manager->rewardedKey = "reward";
  return manager;
}

void ServicesFixture::StartLoaded(AdsNetworkSettings settings) {
  StartManager(settings);
  // A timeout here ends only this helper, not the calling test.
  ASSERT_TRUE(RunUntil([&] { return AdsSdk::IsInterstitialReady("inter") && manager->IsRewardingReady(); }));
}

void ServicesFixture::Frames(int n) { app->RunFrames(n); }

void ServicesFixture::SetRealtime(double seconds) { app->engine().time().realtimeSinceStartup = seconds; }
double ServicesFixture::Realtime() const { return app->engine().time().realtimeSinceStartup; }

std::vector<AnalyticsEvent> ServicesFixture::Events(const std::string& name) const {
  std::vector<AnalyticsEvent> found;
  for (auto& event : AnalyticsSdk::Since(eventMark))
    if (event.name == name) found.push_back(event);
  return found;
}

std::string ServicesFixture::Param(const AnalyticsEvent& event, const std::string& key) {
  for (const auto& [k, v] : event.params)
    if (k == key) return AnalyticsSdk::ToText(v);
  // A visible marker keeps an absent parameter apart from an empty one.
  return "<missing>";
}

std::vector<std::string> ServicesFixture::LogTexts() const {
  std::vector<std::string> texts;
  for (const LogLine& line : Log::Since(logMark)) texts.push_back(line.text);
  return texts;
}

bool ServicesFixture::Logged(const std::string& text) const { return Log::Contains(text, logMark); }

}  // namespace tr::test
