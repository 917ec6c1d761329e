/*
 * Records a scripted driver session to a file, replays it in a new game and expects the same log
 * line for line, then feeds the parser broken recordings. The tests build their own games from
 * Options and do not call Boot, so app_ and driver_ stay null and Ask cannot be used here.
 */
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "app/driver/driver_main_hooks.h"
#include "app/driver/input_recording.h"
#include "driver_fixture.h"
#include "platform/core/log.h"

namespace tr::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class InputReplay : public DriverFixture {
 protected:
  // The folder name keeps the recorded and the replayed game on separate data, so nothing the
  // first one saved can change the second. Both start from the same seed.
  AppOptions Options(const std::string& folder) {
    AppOptions options;
    options.assets = DRIVER_TEST_ASSETS;
    options.dataDir = dataDir_ / folder;
    options.seed = 7;
    return options;
  }
};

TEST_F(InputReplay, AReplayGivesTheRecordedRunsLog) {
  std::filesystem::path file = dataDir_ / "run.jsonl";
  // Taken before the game exists and read after it is destroyed, so the lines of booting and
  // shutting down are compared as well.
  std::size_t recordMark = Log::Mark();
  {
    GameApp app(Options("record"));
    std::string error;
    ASSERT_TRUE(app.Boot(&error)) << error;
    ASSERT_TRUE(app.LoadScene("0", &error)) << error;
    // Input given between steps is seen on the next frame: the move after 3 frames shows at frame
    // 4, and the up and the key after 5 frames show at frame 6. The call and the set are not
    // input, yet the replay has to repeat them too. The steps add up to 3 + 2 + 4 + 2 = 11 frames,
    // the number the replay reports.
    std::istringstream script(R"({"cmd": "pointer", "phase": "down", "x": 10, "y": 20}
{"cmd": "step", "frames": 3}
{"cmd": "pointer", "phase": "move", "x": 30.5, "y": 40}
{"cmd": "step", "frames": 2}
{"cmd": "pointer", "phase": "up", "x": 31, "y": 41}
{"cmd": "key", "key": "space"}
{"cmd": "step", "frames": 4}
{"cmd": "call", "path": "Counter", "component": "SpinCounter", "method": "Count", "arg": 5}
{"cmd": "set", "path": "Counter", "component": "SpinCounter", "field": "degreesPerSecond", "value": 99}
{"cmd": "step", "frames": 2}
{"cmd": "quit"}
)");
    std::ostringstream answers;
    DriverModeOptions options;
    options.recordFile = file;
    options.scene = "0";
    EXPECT_EQ(RunDriverMode(app, script, answers, options), 0);
    EXPECT_THAT(answers.str(), Not(HasSubstr("\"ok\":false")));
  }
  std::vector<std::string> recorded = LogTexts(recordMark);
  EXPECT_THAT(recorded, Contains("[Probe] down 10,20 at frame 1"));
  EXPECT_THAT(recorded, Contains("[Probe] held 30,40 at frame 4"));
  EXPECT_THAT(recorded, Contains("[Probe] up 31,41 at frame 6"));
  EXPECT_THAT(recorded, Contains("[Probe] key space at frame 6"));
  EXPECT_THAT(recorded, Contains("[SpinCounter] spawned #5"));

  std::size_t replayMark = Log::Mark();
  std::ostringstream err;
  ASSERT_EQ(RunReplayMode(Options("replay"), file, err), 0) << err.str();
  std::vector<std::string> replayed = LogTexts(replayMark);
  // Calling back() on an empty vector is undefined, so this has to stop the test.
  ASSERT_FALSE(replayed.empty());
  EXPECT_EQ(replayed.back(), "Replayed 11 frames of " + file.string());
  // The closing line is written by the replay alone and has to go before the logs can be equal.
  replayed.pop_back();
  EXPECT_EQ(replayed, recorded);
}

TEST_F(InputReplay, BadRecordingsAreRefusedWithTheLine) {
  const std::string header = R"({"format": "twinroad-input", "version": 1, "seed": 1, "scene": "0", "frameStep": 0.02})";
  struct Case {
    std::string text, error;
  } cases[] = {
      {"", "empty recording"},
      {"{\"format\": \"other\"}", "line 1: not an input recording"},
      {R"({"format": "twinroad-input", "version": 9})", "line 1: unsupported recording version"},
      {R"({"format": "twinroad-input", "version": 1, "seed": -1})", "line 1: bad header values"},
      {header + "\n{\"frame\": 3}\n{\"frame\": 2}", "line 3: frame numbers must not go back"},
      {header + "\n{\"frame\": 0}", "line 2: a frame number must be an integer from 1 to 1000000"},
      {header + "\n{\"end\": 2000000000}", "line 2: a frame number must be an integer from 1 to 1000000"},
      {header + "\n{\"before\": 2, \"command\": " + std::string(500000, '[') + "}",
       "line 2: the line nests arrays and objects deeper than 64"},
      {"{\"format\": 5}", "line 1: not an input recording"},
      {header + "\n{\"frame\": 2, \"input\": {\"mouse\": 1}}", "line 2: unknown input field \"mouse\""},
      {header + "\n{\"frame\": 2, \"input\": {\"pointer\": [1]}}", "line 2: bad value for input field \"pointer\""},
      {header + "\n{\"frame\": 2, \"dt\": \"fast\"}", "line 2: \"dt\" must be a number"},
      {header + "\n{\"before\": 2, \"command\": \"quit\"}", "line 2: a command must be an object"},
      {header + "\n{\"end\": 4}\n{\"frame\": 5}", "line 3: lines after the end"},
      {header + "\nnot json", "line 2: the line is not valid JSON"},
  };
  // Parse reports failure through its return value and the text in error; the check is for a part
  // of that text, so a row need not spell out the whole message.
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    std::string error;
    EXPECT_FALSE(InputRecording::Parse(in, &error)) << c.text;
    EXPECT_THAT(error, HasSubstr(c.error)) << c.text;
  }
  std::ostringstream err;
  // A file that cannot be opened gives exit code 1, with the reason on the stream passed in.
  EXPECT_EQ(RunReplayMode(Options("x"), dataDir_ / "missing.jsonl", err), 1);
  EXPECT_THAT(err.str(), HasSubstr("Cannot open the recording"));
}

}  // namespace
}  // namespace tr::test
