/*
 * Checks a stored integer balance and a pair of sound and vibration switches through what they
 * leave behind: the keys in Prefs, the analytics events, the log text, the listener calls and the
 * platform's audio and haptics state. Each test gets a fresh data folder from its fixture, while
 * events and log are read from marks taken at fixture construction, so earlier tests cannot
 * satisfy a check. A restart or a new scene is played by building a second object over the same
 * stored keys.
 */
#include <gtest/gtest.h>

#include "persistence/currency.h"
#include "persistence/settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/sdk/haptics.h"
#include "samples.h"

namespace tr {
namespace {

class CurrencyTest : public ::testing::Test {
 protected:
  test::TempDataFolder folder_;
  std::size_t events_ = AnalyticsSdk::Mark();
  std::size_t log_ = Log::Mark();
  std::vector<int> seen_;
  // The listener captures this, so c may notify only while the fixture is alive. Values are
  // appended in order of arrival, which lets a test check both how often and with what a change
  // was reported.
  void Listen(Currency& c) {
    c.OnValueChange.Add([this](int v) { seen_.push_back(v); });
  }
};

TEST_F(CurrencyTest, WinningReportsTheBalanceAfterTheChange) {
  Currency gems("gems_count", 0);
  EXPECT_EQ(gems.Value(), 0);
  gems.SetValue(gems.Value() + 2 * 7);
  gems.SendCurrencyEvent("win_menu", "level_complete", 14);
  // The fallback -1 differs from the expected 14, so a key that was never written fails here. The
  // other Prefs checks choose their fallback in the same way.
  EXPECT_EQ(Prefs::GetInt("gems_count", -1), 14);
  auto events = AnalyticsSdk::Since(events_);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "soft_currency");
  AnalyticsParams expected{{"category", std::string("win_menu")}, {"item_id", std::string("level_complete")},
                           {"value", 14}, {"soft_balance", 14}};
  EXPECT_EQ(events[0].params, expected);
  EXPECT_TRUE(Log::Contains("[Curreny] \n[category] = win_menu\n[item_id] = level_complete\n[value] = 14\n"
                            "[soft_balance] = 14\n",
                            log_));
}

TEST_F(CurrencyTest, SpendingTheWholeBalanceLeavesZero) {
  Prefs::SetInt("gems_count", 30);
  Currency gems("gems_count", 0);
  gems.SetValue(gems.Value() - 30);
  gems.SendCurrencyEvent("buy", "item_03", -30);
  EXPECT_EQ(Prefs::GetInt("gems_count", -1), 0);
  // Entry 3 is soft_balance, going by the parameter order in the test above: 30 - 30 = 0, the
  // balance after the purchase.
  EXPECT_EQ(std::get<int>(AnalyticsSdk::Since(events_).at(0).params.at(3).second), 0);
}

TEST_F(CurrencyTest, CommitAddsTheLevelAmountAndReportsOnce) {
  Prefs::SetInt("gems_count", 100);
  Currency gems("gems_count", 0);
  Listen(gems);
  gems.SetCurrentValue(5);
  EXPECT_EQ(Prefs::GetInt("gems_count", -1), 100);  // the level amount is not stored
  // Drops whatever SetCurrentValue reported, so that the next check sees Commit alone: one call
  // with 100 + 5 = 105, not one for each of the two amounts.
  seen_.clear();
  gems.Commit();
  EXPECT_EQ(seen_, std::vector<int>{105});
  EXPECT_EQ(gems.CurrentValue(), 0);
  EXPECT_EQ(Prefs::GetInt("gems_count", -1), 105);
}

TEST_F(CurrencyTest, LevelAmountIsForgottenByARestartAndResetClearsIt) {
  {
    Currency gems("gems_count", 3);
    Listen(gems);
    gems.SetCurrentValue(4);
    // Listeners get the stored balance plus the level amount, 3 + 4 = 7. Reset takes the level
    // amount away and reports 3 again.
    EXPECT_EQ(seen_, std::vector<int>{7});
    gems.Reset();
    EXPECT_EQ(seen_.back(), 3);
    gems.SetCurrentValue(9);
  }
  Prefs::Reopen();
  Currency again("gems_count", 3);
  EXPECT_EQ(again.Value(), 3);
  EXPECT_EQ(again.CurrentValue(), 0);
  seen_.clear();
  again.UpdateActualValue();  // nobody listens: nothing
  Listen(again);
  again.UpdateActualValue();
  EXPECT_EQ(seen_, std::vector<int>{3});
}

class SettingsTest : public ::testing::Test {
 protected:
  test::TempDataFolder folder_;
};

TEST_F(SettingsTest, FirstStartTurnsBothOnAndStoresMinusOne) {
  // Both platform states start opposite to the expected result, so the constructor has to set them
  // for the checks to pass.
  AudioListener::SetPaused(true);
  Haptics::SetEnabled(false);
  Settings s;
  EXPECT_TRUE(s.sound());
  EXPECT_TRUE(s.vibro());
  EXPECT_FALSE(AudioListener::Paused());
  EXPECT_TRUE(Haptics::Enabled());
  EXPECT_EQ(Prefs::GetInt("settings", 0), -1);
}

TEST_F(SettingsTest, SoundOffPausesAudioAndSurvivesANewScene) {
  {
    Settings s;
    s.set_sound(false);
    EXPECT_TRUE(AudioListener::Paused());
    // Sound is the lowest bit: clearing it in -1, where every bit is set, gives -2.
    EXPECT_EQ(Prefs::GetInt("settings", 0), -2);
  }
  // Undoes the pause by hand, so the paused state seen next can come only from the constructor
  // reading the stored value.
  AudioListener::SetPaused(false);
  Settings next;
  EXPECT_TRUE(AudioListener::Paused());
  EXPECT_FALSE(next.sound());
  EXPECT_TRUE(next.vibro());
}

TEST_F(SettingsTest, StoredZeroStartsWithBothOffAndKeepsUnknownBits) {
  // A stored 0 is not the same as a missing key, which would give -1 and turn both on.
  Prefs::SetInt("settings", 0);
  Settings s;
  EXPECT_TRUE(AudioListener::Paused());
  EXPECT_FALSE(Haptics::Enabled());
  EXPECT_EQ(Prefs::GetInt("settings", -1), 0);
  EXPECT_FALSE(s.GetParameter(5));
  s.set_vibro(true);
  EXPECT_TRUE(Haptics::Enabled());
  // Sound is still off here, so vibration alone is enough to make GetParameter(5) true.
  EXPECT_TRUE(s.GetParameter(5));
  Prefs::SetInt("settings", 2);  // a bit we do not use
  Settings kept;
  kept.set_sound(true);
  // 2 | 1 = 3: setting the sound bit must leave the unused bit in place.
  EXPECT_EQ(Prefs::GetInt("settings", -1), 3);
}

}  // namespace
}  // namespace tr
