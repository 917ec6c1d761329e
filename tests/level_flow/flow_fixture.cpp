/*
 * Drives the complete game app for a test: it boots it, walks it from the boot scene to a running
 * level, and reads back the analytics it produced. SetUp configures the adverts and takes the
 * analytics and log marks before the first Start, so queries see what came after. Start may run
 * again without moving those marks, which lets one test span two app runs.
 */
#include "flow_fixture.h"

#include <unistd.h>

#include "level_flow/level_manager.h"
#include "platform/core/asset_database.h"
#include "platform/core/log.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/scripted_ads.h"
#include "ui/main_menu.h"

namespace tr {

void FlowFixture::SetUp() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Process id and test name keep parallel runs apart; anything left under a reused id is deleted
  // first.
  dataDir = std::filesystem::temp_directory_path() /
            ("level_flow_" + std::to_string(::getpid()) + "_" + test->name());
  std::filesystem::remove_all(dataDir);
  // Quick adverts, and no consent dialog to answer before the game.
  AdsNetworkSettings adverts;
  adverts.latency = 0.1f;
  adverts.length = 0.5f;
  adverts.consent = ConsentDialogState::DoesNotApply;
  AdsSdk::Configure(adverts);
  analyticsMark = AnalyticsSdk::Mark();
  logMark = Log::Mark();
  Start();
}

void FlowFixture::TearDown() {
  // The app goes first, while the advert and asset state it works with still exists.
  app.reset();
  AdsSdk::Reset();
  ScriptedAds::Clear();
  AssetDatabase::Clear();
  std::filesystem::remove_all(dataDir);
}

void FlowFixture::Start() {
  // Without this reset, make_unique would build the new app while the old one still held the same
  // data folder.
  app.reset();
  AppOptions options;
  options.assets = TWINROAD_ASSET_DIR;
  options.dataDir = dataDir;
  app = std::make_unique<GameApp>(options);
  std::string error;
  ASSERT_TRUE(app->Boot(&error)) << error;
}

void FlowFixture::LoadGame() {
  std::string error;
  ASSERT_TRUE(app->LoadScene("boot", &error)) << error;
  // The frame cap turns a load that never finishes into a failed assertion instead of a hang.
  for (int frame = 0; frame < 300 && app->engine().scenes().activeScene().name != "game"; ++frame) Frames(1);
  ASSERT_EQ(app->engine().scenes().activeScene().name, "game");
  Play();
}

// An interstitial holds the game until the player closes it.
void FlowFixture::CloseShownAdverts() {
  for (int frame = 0; frame < 600 && AdsSdk::Showing(); ++frame) {
    AdsSdk::CloseShownAdvert();
    Frames(1);
  }
}

void FlowFixture::Play() {
  Frames(1);  // the menu opens when it starts
  CloseShownAdverts();
  if (MainMenu* menu = app->engine().FindObjectOfType<MainMenu>()) menu->Play();
  Frames(3);  // the level-start report waits for a physics step
}

LevelManager& FlowFixture::Manager() {
  // A fatal gtest assertion needs a void function, so this throws, and gtest reports the exception
  // as a failure.
  if (!LevelManager::instance) throw std::runtime_error("no level manager");
  return *LevelManager::instance;
}

std::vector<AnalyticsEvent> FlowFixture::Events(const std::string& name) const {
  std::vector<AnalyticsEvent> found;
  // An empty name selects all events since the mark.
  for (AnalyticsEvent& event : AnalyticsSdk::Since(analyticsMark))
    if (name.empty() || event.name == name) found.push_back(std::move(event));
  return found;
}

std::optional<AnalyticsValue> FlowFixture::Param(const AnalyticsEvent& event, const std::string& key) {
  for (const auto& [name, value] : event.params)
    if (name == key) return value;
  return std::nullopt;
}

int FlowFixture::IntParam(const AnalyticsEvent& event, const std::string& key) {
  auto value = Param(event, key);
  // A missing key and a value of another type both give -9999, so a comparison fails visibly.
  return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : -9999;
}

std::string FlowFixture::TextParam(const AnalyticsEvent& event, const std::string& key) {
  auto value = Param(event, key);
  return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "<none>";
}

}  // namespace tr
