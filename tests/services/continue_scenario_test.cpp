#include <chrono>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "platform/storage/key_value_store.h"
#include "services_fixture.h"

namespace tr::test {
namespace {

using nlohmann::json;

// The game from its boot scene, driven like QA drives it: a level is lost part-way down the
// road and the lose screen's continue asks for the "revive" rewarded advert.
class ContinueScenario : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    AdsSdk::Configure(Quick());
    driver = std::make_unique<Driver>(*app);
    Ask(R"({"cmd": "prefs", "op": "set", "key": "policy_status", "value": 2})");
    Ask(R"({"cmd": "prefs", "op": "set", "key": "level", "value": 1})");  // past the tutorial's hints
    Ask(R"({"cmd": "load", "scene": 0})");
    Ask(R"({"cmd": "step", "frames": 240})");  // the boot scene hands over, adverts load
    Ask(R"({"cmd": "tap", "path": "Canvas/MainMenu/Safe/Play"})");
    eventMark = AnalyticsSdk::Mark();
    ASSERT_TRUE(manager = AdManager::Instance.Get());
    ASSERT_TRUE(manager->IsRewardingReady());
    Ask(R"({"cmd": "step", "frames": 60})");  // down the road a little, before its first spike
    lostAt = PlayerZ();
    ASSERT_GT(lostAt, 2.0);
    Ask(R"({"cmd": "call", "path": "Level Manager", "component": "LevelManager", "method": "Loose"})");
    Ask(R"({"cmd": "step", "frames": 5})");  // the lose screen is laid out
  }
  json Ask(const std::string& line) {
    json answer = json::parse(driver->Handle(line));
    EXPECT_TRUE(answer["ok"].get<bool>()) << line << " -> " << answer.dump();
    return answer;
  }
  double PlayerZ() {
    return Ask(R"({"cmd": "get", "path": "Player", "component": "Transform", "field": "position"})")["value"][2];
  }
  int LevelStarts() const { return static_cast<int>(Events("level_start").size()); }
  int LevelManagerId() {
    const json roots = Ask(R"({"cmd": "list"})");
    for (const auto& object : roots["objects"])
      if (object["name"] == "Level Manager") return object["id"];
    return -1;
  }
  // Asks for the continue and plays on until the scene reloads (true) or 7 s have passed.
  bool ContinueWith(const char* outcome) {
    Ask(std::string(R"({"cmd": "ad", "outcome": ")") + outcome + "\"}");
    Ask(R"({"cmd": "tap", "path": "Canvas/LoosePanel/Panel/ContinueButton"})");
    const int before = LevelManagerId();
    for (int i = 0; i < 42; ++i) {
      lastZ = PlayerZ();
      Ask(R"({"cmd": "step", "frames": 10})");
      if (LevelManagerId() != before) return true;
    }
    return false;
  }
  double lastZ = 0.0;

  std::unique_ptr<Driver> driver;
  double lostAt = 0.0;
};

TEST_F(ContinueScenario, WatchedAdvertResumesBehindTheLoss) {
  ASSERT_TRUE(ContinueWith("watched")) << "the level reloads for the continue";
  const double resumedAt = PlayerZ();
  auto watched = Events("video_ads_watch");
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(Param(watched[0], "placement"), "revive");
  EXPECT_EQ(Param(watched[0], "result"), "watched");
  EXPECT_EQ(Param(watched[0], "level_number"), "2") << "the level's parameters travel with it";
  EXPECT_GT(resumedAt, lostAt * 0.5) << "not from the start of the road";
  // Read within ten frames of the reload, so it may have run on a metre or so since.
  EXPECT_LE(resumedAt, lastZ + 1.5) << "behind where the run stood";
  EXPECT_EQ(LevelStarts(), 0) << "a continued level is not a new start";
}

TEST_F(ContinueScenario, AdvertClosedEarlyGrantsNothingAndLeavesTheRestartToThePlayer) {
  EXPECT_FALSE(ContinueWith("closedEarly")) << "no continue, and no automatic restart after the request";
  auto watched = Events("video_ads_watch");
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(Param(watched[0], "result"), "canceled");
  EXPECT_TRUE(Events("level_finish").empty());

  // The restart button: an interstitial, then the level is left as lost and starts again.
  const int before = LevelManagerId();
  Ask(R"({"cmd": "ad", "outcome": "watched"})");
  // The restart button shows after a wait in real time, which a fast run may not have spent yet.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Ask(R"({"cmd": "get", "path": "Canvas/LoosePanel/Restart", "component": "GameObject", "field": "active"})")["value"]
              .get<bool>() &&
         std::chrono::steady_clock::now() < giveUp)
    Ask(R"({"cmd": "step", "frames": 5})");
  Ask(R"({"cmd": "tap", "path": "Canvas/LoosePanel/Restart"})");
  Ask(R"({"cmd": "step", "frames": 240})");
  EXPECT_EQ(Param(Events("video_ads_watch").back(), "placement"), "restart_failed_view");
  ASSERT_EQ(Events("level_finish").size(), 1u);
  EXPECT_EQ(Param(Events("level_finish")[0], "result"), "lose");
  EXPECT_NE(LevelManagerId(), before);
  EXPECT_FALSE(Logged("[AD] Dropped"));
}

TEST_F(ContinueScenario, AdvertClosingAfterTheSceneWasReloadedIsDropped) {
  Ask(R"({"cmd": "ad", "outcome": "watched"})");
  Ask(R"({"cmd": "tap", "path": "Canvas/LoosePanel/Panel/ContinueButton"})");
  Ask(R"({"cmd": "step", "frames": 10})");
  Ask(R"({"cmd": "call", "path": "Level Manager", "component": "LevelManager", "method": "Reset"})");
  Ask(R"({"cmd": "step", "frames": 300})");
  EXPECT_EQ(Param(Events("video_ads_watch").at(0), "result"), "watched");
  int dropped = 0;
  for (const auto& text : LogTexts())
    if (text.rfind("[AD] Dropped an advert callback", 0) == 0) ++dropped;
  EXPECT_EQ(dropped, 1) << "the level manager that asked is gone";
}

}  // namespace
}  // namespace tr::test
