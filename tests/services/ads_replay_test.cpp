#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/driver/driver_main_hooks.h"
#include "platform/core/log.h"
#include "services_fixture.h"

namespace tr::test {
namespace {

// The advert lines of the log since `mark`: what the network answered, in order.
std::vector<std::string> AdvertLines(std::size_t mark) {
  std::vector<std::string> lines;
  for (const LogLine& line : Log::Since(mark))
    if (line.text.rfind("[Analytics] Ad ", 0) == 0) lines.push_back(line.text);
  return lines;
}

int Count(const std::vector<std::string>& lines, const std::string& part) {
  int n = 0;
  for (const auto& line : lines) n += line.find(part) != std::string::npos;
  return n;
}

// A run recorded with a network that fills only some loads is replayed by a launcher set up
// otherwise (another seed, default adverts): the replay still gets the recorded adverts.
TEST_F(ServicesFixture, AReplayRepeatsTheRecordedRunsAdverts) {
  AdsSdk::Configure(*AdsNetworkSettings::Parse("fill=0.5,latency=0.3,consent=doesNotApply,length=1"));
  const std::filesystem::path file = dataDir / "adverts.jsonl";
  std::string script;
  for (int round = 0; round < 4; ++round)
    script += R"({"cmd": "ad", "outcome": "watched"}
{"cmd": "call", "path": "Level Manager", "component": "LevelManager", "method": "Loose"}
{"cmd": "step", "frames": 5}
{"cmd": "call", "path": "Canvas/LoosePanel", "component": "LoosePanel", "method": "Restart"}
{"cmd": "step", "frames": 150}
)";
  std::size_t recordMark = Log::Mark();
  {
    std::string error;
    ASSERT_TRUE(app->LoadScene("boot", &error)) << error;
    std::istringstream in(R"({"cmd": "step", "frames": 240}
)" + script + R"({"cmd": "quit"}
)");
    std::ostringstream answers;
    DriverModeOptions options;
    options.recordFile = file;
    options.scene = "boot";
    ASSERT_EQ(RunDriverMode(*app, in, answers, options), 0);
    ASSERT_EQ(answers.str().find("\"ok\":false"), std::string::npos) << answers.str();
  }
  const std::vector<std::string> recorded = AdvertLines(recordMark);
  ASSERT_GT(Count(recorded, "not_available"), 0) << "some loads went unfilled, which a full network never does";
  app.reset();

  AdsSdk::Configure(AdsNetworkSettings{});
  AdsSdk::Seed(99);
  AppOptions options;
  options.assets = TWINROAD_ASSET_DIR;
  options.dataDir = dataDir / "replay";
  std::size_t replayMark = Log::Mark();
  std::ostringstream err;
  ASSERT_EQ(RunReplayMode(options, file, err), 0) << err.str();
  EXPECT_EQ(AdvertLines(replayMark), recorded);
}

}  // namespace
}  // namespace tr::test
