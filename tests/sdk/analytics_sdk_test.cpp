/*
 * Checks the two places a logged event ends up: the history in memory, read through marks, and a
 * queue that is appended to a file of JSON lines. The tests log events, send them directly or by
 * ticking a whole send period, then compare the history with the parsed file. The SDK is static,
 * so the fixture clears it and points the data folder at a temporary one before a test begins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/storage/file_system.h"

namespace tr {
namespace {

struct AnalyticsSdkTest : testing::Test {
  std::filesystem::path folder;

  AnalyticsSdkTest() {
    // ctest runs each test in its own process, side by side: the folder is the test's own.
    folder = std::filesystem::temp_directory_path() /
             ("twinroad_analytics_" + std::to_string(::getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    FileSystem::SetDataFolder(folder);
    // Cleared so that counts start from zero; the 1500 expected of Mark() in the history test
    // depends on it.
    AnalyticsSdk::Clear();
  }
  ~AnalyticsSdkTest() override { std::filesystem::remove_all(folder); }

  // Reads the file back in writing order, and a file that doesn't exist gives no lines. The
  // ordered JSON type keeps keys as written, which the comparison of parameter order relies on. A
  // malformed line throws and fails the test.
  std::vector<nlohmann::ordered_json> SentLines() const {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(FileSystem::ReadText(folder / "analytics.jsonl").value_or(""));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }
};

TEST_F(AnalyticsSdkTest, EventsKeepTheirOrderAndParameterOrderInHistoryAndFile) {
  const std::size_t mark = AnalyticsSdk::Mark();
  AnalyticsSdk::LogEvent("level_start", {{"level_number", 3}, {"level_name", std::string("Road")}, {"b", true}});
  AnalyticsSdk::LogEvent("shop_action", {{"action", std::string("open")}});
  AnalyticsSdk::Send();

  const auto events = AnalyticsSdk::Since(mark);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "level_start");
  EXPECT_EQ(std::get<int>(events[0].params[0].second), 3);
  EXPECT_EQ(std::get<std::string>(events[1].params[0].second), "open");
  // A mark stands just past the latest event, so nothing has come since.
  EXPECT_TRUE(AnalyticsSdk::Since(AnalyticsSdk::Mark()).empty());

  const auto lines = SentLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].dump(),
            R"({"name":"level_start","params":{"level_number":3,"level_name":"Road","b":true}})");
  EXPECT_EQ(lines[1]["name"], "shop_action");
}

TEST_F(AnalyticsSdkTest, SendAppendsOnlyWhatIsQueuedAndKeepsItWhenTheFileCannotBeWritten) {
  AnalyticsSdk::LogEvent("a", {});
  AnalyticsSdk::Send();
  // The second send has nothing queued and must not write "a" again.
  AnalyticsSdk::Send();
  AnalyticsSdk::LogEvent("b", {});
  EXPECT_EQ(AnalyticsSdk::PendingCount(), 1u);

  std::filesystem::remove_all(folder);  // the data folder is gone
  const std::size_t logMark = Log::Mark();
  AnalyticsSdk::Send();
  EXPECT_TRUE(Log::Contains("[Analytics] Can't write events", logMark));
  EXPECT_EQ(AnalyticsSdk::PendingCount(), 1u);

  // The new folder is empty, so the file written next holds "b" alone; "a" went with the old one.
  std::filesystem::create_directories(folder);
  // Half a period is too short to send. The second half completes it, and the event kept from the
  // failed write goes out.
  AnalyticsSdk::Tick(AnalyticsSdk::kSendPeriod / 2);
  EXPECT_EQ(AnalyticsSdk::PendingCount(), 1u);
  AnalyticsSdk::Tick(AnalyticsSdk::kSendPeriod / 2);
  EXPECT_EQ(AnalyticsSdk::PendingCount(), 0u);
  const auto lines = SentLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "b");
}

// A long session keeps only the latest events in memory; marks still count every event, and
// the file gets them all.
TEST_F(AnalyticsSdkTest, TheHistoryKeepsTheLatestEventsAndMarksCountThemAll) {
  std::size_t mark = 0;
  for (int i = 0; i < 1500; ++i) {
    // Taken before event 1200 is logged, so the mark covers events 1200 to 1499, 300 in number.
    if (i == 1200) mark = AnalyticsSdk::Mark();
    AnalyticsSdk::LogEvent("tick", {{"i", i}});
  }
  AnalyticsSdk::Send();
  EXPECT_EQ(AnalyticsSdk::Mark(), 1500u);
  const auto latest = AnalyticsSdk::Since(mark);
  ASSERT_EQ(latest.size(), 300u);
  EXPECT_EQ(std::get<int>(latest.front().params[0].second), 1200);
  // Asking from the very start returns just the part still in memory: fewer than 1500, ending with
  // the newest.
  const auto kept = AnalyticsSdk::Since(0);
  ASSERT_FALSE(kept.empty());
  EXPECT_LT(kept.size(), 1500u);
  EXPECT_EQ(std::get<int>(kept.back().params[0].second), 1499);
  EXPECT_EQ(SentLines().size(), 1500u);
}

}  // namespace
}  // namespace tr
