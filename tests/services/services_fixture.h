#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/analytics_sdk.h"
#include "services/ad_manager.h"

namespace tr::test {

// The game headless with the real assets and a fresh data folder, the local ads network at
// the given settings, and an ad manager on an object of its own.
class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Consent does not apply unless a test says otherwise, so the formats start at once.
  AdManager* StartManager(AdsNetworkSettings settings = Quick());
  // A manager whose formats have started and whose adverts have loaded.
  void StartLoaded(AdsNetworkSettings settings = Quick());
  static AdsNetworkSettings Quick();
  void Frames(int n);
  // Runs frames until the condition holds (at most `limit`); false when it never did.
  template <class F> bool RunUntil(F condition, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Frames(1);
    }
    return condition();
  }
  // Moves the real-time clock to an exact value (pacing is strict about its boundary).
  void SetRealtime(double seconds);
  double Realtime() const;
  std::vector<AnalyticsEvent> Events(const std::string& name) const;
  static std::string Param(const AnalyticsEvent& event, const std::string& key);
  std::vector<std::string> LogTexts() const;
  bool Logged(const std::string& text) const;

  // Screenshot tests draw through a hidden GL context (under Xvfb).
  AppOptions::Display display = AppOptions::Display::None;
  std::unique_ptr<GameApp> app;
  AdManager* manager = nullptr;
  std::filesystem::path dataDir;
  std::size_t logMark = 0;
  std::size_t eventMark = 0;
};

}  // namespace tr::test
