/*
 * Sends the driver JSON command lines and checks both the one-line answers and their effect on the
 * running game, its log, its stored keys, the scripted adverts and the clock. Most tests go
 * through Ask, which parses the answer; the ones about raw text or whole streams call Handle or
 * Run on the driver directly. State carries over from command to command within a test, so later
 * expectations rest on earlier steps, frame numbers above all. A refused command is expected to
 * answer with an error and leave things as they were.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "../core/resource_limits.h"
#include "driver_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/format/clock.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/scripted_ads.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/rect_transform.h"

namespace tr::test {
namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::HasSubstr;

// Each test starts with the smoke scene loaded and no frame run yet, so the first step gives frame
// 1. The scene has two roots, Counter and then Spawner, and tests index the object list in that
// order.
class DriverProtocol : public DriverFixture {
 protected:
  void SetUp() override {
    DriverFixture::SetUp();
    Boot();
    ASSERT_TRUE(Ask(json{{"cmd", "load"}, {"scene", "smoke"}})["ok"]);
  }
  // A missing "error" reads as an empty string, which contains none of the parts asked for, so an
  // answer without a message fails here instead of throwing.
  void ExpectError(const json& answer, const std::string& part) {
    EXPECT_EQ(answer["ok"], false) << answer;
    EXPECT_THAT(answer.value("error", ""), HasSubstr(part)) << answer;
  }
};

TEST_F(DriverProtocol, BadLinesAreAnsweredAndTheDriverGoesOn) {
  // The large number is 2^64 - 1, which is an integer in JSON but does not fit a signed 64-bit
  // one. The 500000 open brackets are also invalid JSON, yet the answer must name the depth, so
  // nesting has to be judged before a parse can fail or recurse that far. In the last row the
  // brackets are balanced, and 65 of them already pass the limit of 64.
  struct Case {
    std::string line, error;
  } cases[] = {
      {"", "not valid JSON"},
      {"step 10", "not valid JSON"},
      {"{\"cmd\": \"step\"", "not valid JSON"},
      {"[1, 2]", "a command is a JSON object"},
      {"{}", "\"cmd\" must be a string"},
      {"{\"cmd\": 5}", "\"cmd\" must be a string"},
      {"{\"cmd\": \"fly\"}", "unknown command \"fly\""},
      {"{\"cmd\": \"step\", \"frames\": \"ten\"}", "\"frames\" must be an integer"},
      {"{\"cmd\": \"step\", \"frames\": -1}", "\"frames\" must be an integer"},
      {"{\"cmd\": \"step\", \"frames\": 2.5}", "\"frames\" must be an integer"},
      {"{\"cmd\": \"load\", \"scene\": 7}", "No scene \"7\""},
      {"{\"cmd\": \"load\", \"scene\": [0]}", "\"scene\" must be"},
      {"{\"cmd\": \"pointer\", \"phase\": \"hover\", \"x\": 1, \"y\": 2}", "\"phase\" must be"},
      {"{\"cmd\": \"pointer\", \"phase\": \"down\", \"x\": \"1\", \"y\": 2}", "\"x\" must be a number"},
      {"{\"cmd\": \"key\"}", "\"key\" must be a string"},
      {"{\"cmd\": \"log\", \"since\": -3}", "\"since\" must be an integer"},
      {"{\"cmd\": \"screenshot\", \"path\": \"shot.png\"}", "need the renderer"},
      {"{\"cmd\": \"get\", \"path\": \"Spawner\", \"component\": \"Spawner\", \"field\": \"count.\"}", "bad field path"},
      {"{\"cmd\": \"step\", \"frames\": 18446744073709551615}", "\"frames\" must be an integer"},
      {"{\"cmd\": \"get\", \"object\": 18446744073709551615, \"component\": \"Transform\"}", "\"object\" must be an integer"},
      {"{\"cmd\": \"pause\"}", "\"paused\" must be true or false"},
      {std::string(500000, '['), "nests arrays and objects deeper than 64"},
      {"{\"cmd\": \"set\", \"value\": " + std::string(65, '[') + std::string(65, ']') + "}", "deeper than 64"},
  };
  for (const Case& c : cases) ExpectError(Ask(c.line), c.error);
  // Frame 3 after a step of 3 also shows that none of the refused step lines above ran a frame.
  json step = Ask(R"({"cmd": "step", "frames": 3})");
  EXPECT_EQ(step["ok"], true);
  EXPECT_EQ(step["frame"], 3);
  // Brackets inside strings are text, not nesting.
  EXPECT_EQ(Ask(R"({"cmd": "step", "note": ")" + std::string(100, '[') + "\"}")["ok"], true);
}

// The mark is a position in the log: reading from it gives what was written afterwards, and the
// "next" of that answer is the position to read from the next time. With no step in between, the
// second read is empty.
TEST_F(DriverProtocol, StepsTheSceneAndReadsItsLogSinceAMark) {
  json mark = Ask(R"({"cmd": "mark"})");
  ASSERT_TRUE(mark["ok"]);
  EXPECT_TRUE(Ask(R"({"cmd": "step", "frames": 60})")["ok"]);
  json log = Ask(json{{"cmd", "log"}, {"since", mark["log"]}});
  ASSERT_TRUE(log["ok"]);
  std::vector<std::string> texts;
  for (const json& line : log["lines"]) texts.push_back(line["text"]);
  EXPECT_THAT(texts, Contains(HasSubstr("[Spawner] made Crate 1 at frame")));
  EXPECT_THAT(texts, Contains("[SpinCounter] all 3 spawned"));
  EXPECT_EQ(log["lines"][0]["level"], "info");
  EXPECT_TRUE(Ask(json{{"cmd", "log"}, {"since", log["next"]}})["lines"].empty());
}

// Without "field" the answer holds the whole component. A reference is shown as an object with a
// name, and an event list as an array of calls, each with a target, a component and a method. A
// field path can index into such a list and go on to a member, as in onFinished[0].method.
TEST_F(DriverProtocol, ReadsFieldsReferencesAndEventLists) {
  json spawner = Ask(R"({"cmd": "get", "path": "Spawner", "component": "Spawner"})");
  ASSERT_TRUE(spawner["ok"]) << spawner;
  EXPECT_EQ(spawner["value"]["count"], 3);
  EXPECT_FLOAT_EQ(spawner["value"]["interval"].get<float>(), 0.25f);
  EXPECT_EQ(spawner["value"]["prefab"]["name"], "Crate");
  json call = spawner["value"]["onSpawned"][0];
  EXPECT_EQ(call["target"]["name"], "Counter");
  EXPECT_EQ(call["component"], "SpinCounter");
  EXPECT_EQ(call["method"], "Count");
  EXPECT_EQ(Ask(R"({"cmd": "get", "path": "Spawner", "component": "Spawner", "field": "onFinished[0].method"})")["value"],
            "Finish");
  EXPECT_EQ(Ask(R"({"cmd": "get", "path": "Spawner", "component": "Transform", "field": "localPosition"})")["value"],
            json({-2.0, 0.0, 5.0}));
  ExpectError(Ask(R"({"cmd": "get", "path": "Nobody", "component": "Spawner"})"), "no object at \"Nobody\"");
  ExpectError(Ask(R"({"cmd": "get", "path": "Spawner", "component": "SpinCounter"})"), "has no SpinCounter");
  ExpectError(Ask(R"({"cmd": "get", "path": "Spawner", "component": "Spawner", "field": "speed"})"), "no field \"speed\"");
}

TEST_F(DriverProtocol, WritesFieldsAndRejectsWrongTypesWithoutChangingThem) {
  // Both helpers address the Spawner object and its component of the same name unless told
  // otherwise; passing "Transform" or "GameObject" reaches other fields of the same object.
  auto set = [&](const json& field, const json& value, const std::string& component = "Spawner") {
    return Ask(json{{"cmd", "set"}, {"path", "Spawner"}, {"component", component}, {"field", field}, {"value", value}});
  };
  auto get = [&](const std::string& field, const std::string& component = "Spawner") {
    return Ask(json{{"cmd", "get"}, {"path", "Spawner"}, {"component", component}, {"field", field}})["value"];
  };
  // The rows cover a wrong JSON type, a fraction for an integer, an unknown field, an id that fits
  // no object and a call to a method that cannot be called. The two reads after the loop show that
  // count and the event list kept their old values.
  struct Bad {
    json field, value;
    std::string error;
  } bad[] = {
      {"count", "five", "expected an integer"},
      {"count", 2.5, "expected an integer"},
      {"interval", true, "expected a number"},
      {"speed", 1, "unknown field"},
      {"prefab", 999999, "no fitting object with id 999999"},
      {"onSpawned", json::array({{{"target", 1}, {"component", "SpinCounter"}, {"method", "Fly"}}}), "no callable method Fly"},
      {"onSpawned", "Count", "expected a list of calls"},
  };
  for (const Bad& b : bad) ExpectError(set(b.field, b.value), b.error);
  EXPECT_EQ(get("count"), 3);
  EXPECT_EQ(get("onSpawned[0].method"), "Count");

  EXPECT_TRUE(set("count", 1)["ok"]);
  EXPECT_EQ(get("count"), 1);
  EXPECT_TRUE(set("localPosition", json({1, 2, 3}), "Transform")["ok"]);
  EXPECT_EQ(get("localPosition", "Transform"), json({1.0, 2.0, 3.0}));

  // A reference written back by the id the driver reads.
  json counterId = Ask(R"({"cmd": "list"})")["objects"][0]["id"];
  // json::array makes the outer level a list, so this is one call object inside an array, the
  // shape an event list is read back in.
  json calls = json::array({{{"target", counterId}, {"component", "SpinCounter"}, {"method", "Finish"}}});
  EXPECT_TRUE(set("onSpawned", calls)["ok"]);
  EXPECT_EQ(get("onSpawned[0].target.name"), "Counter");

  // With count at 1 there is a single spawn, and it now calls Finish instead of Count. Nothing
  // raises the counter any more, so the line says 0 where the untouched scene says 3.
  std::size_t mark = Log::Mark();
  Ask(R"({"cmd": "step", "frames": 30})");
  EXPECT_THAT(LogTexts(mark), Contains("[SpinCounter] all 0 spawned"));  // Finish on the spawn, then at the end

  // "GameObject" stands in the place of a component name to reach the fields of the object itself.
  EXPECT_TRUE(set("active", false, "GameObject")["ok"]);
  EXPECT_EQ(Ask(R"({"cmd": "list"})")["objects"][1]["active"], false);
}

TEST_F(DriverProtocol, CallsAuthoredMethods) {
  std::size_t mark = Log::Mark();
  EXPECT_TRUE(Ask(R"({"cmd": "call", "path": "Counter", "component": "SpinCounter", "method": "Count", "arg": 7})")["ok"]);
  EXPECT_THAT(LogTexts(mark), Contains("[SpinCounter] spawned #7"));
  ExpectError(Ask(R"({"cmd": "call", "path": "Counter", "component": "SpinCounter", "method": "Explode"})"),
              "no callable method \"Explode\"");
  // An array is refused as an argument although the method exists, so the argument is checked
  // apart from the method name.
  ExpectError(Ask(R"({"cmd": "call", "path": "Counter", "component": "SpinCounter", "method": "Count", "arg": [1]})"),
              "\"arg\" must be");
}

TEST_F(DriverProtocol, ListsObjectsWithTheirComponents) {
  json roots = Ask(R"({"cmd": "list"})");
  ASSERT_EQ(roots["objects"].size(), 2u);
  EXPECT_EQ(roots["objects"][0]["name"], "Counter");
  // The comparison is with a one-element array, so the list must name SpinCounter and nothing
  // else.
  EXPECT_EQ(roots["objects"][0]["components"], json({"SpinCounter"}));
  Ask(R"({"cmd": "step", "frames": 60})");
  json spawned = Ask(R"({"cmd": "list", "path": "Spawner"})");
  ASSERT_EQ(spawned["objects"].size(), 3u);
  EXPECT_EQ(spawned["objects"][2]["path"], "Spawner/Crate 3");
  // Without "recursive" the list stops at the direct children, here three crates. With it, a
  // parent comes before its own children and those before the next sibling, so index 1 is the lid
  // of the first crate and not the second crate.
  json deep = Ask(R"({"cmd": "list", "path": "Spawner", "recursive": true})");
  EXPECT_EQ(deep["objects"].size(), 6u);  // three crates and their lids
  EXPECT_EQ(deep["objects"][1]["path"], "Spawner/Crate 1/Lid");
  // An id from a list works as "object" in place of a path.
  EXPECT_EQ(Ask(json{{"cmd", "get"}, {"object", deep["objects"][1]["id"]}, {"component", "GameObject"}, {"field", "name"}})["value"],
            "Lid");
}

TEST_F(DriverProtocol, ReadsAndWritesStoredKeys) {
  EXPECT_TRUE(Ask(R"({"cmd": "prefs", "op": "set", "key": "level", "value": 12})")["ok"]);
  EXPECT_TRUE(Ask(R"({"cmd": "prefs", "op": "set", "key": "skin", "value": "red"})")["ok"]);
  ExpectError(Ask(R"({"cmd": "prefs", "op": "set", "key": "level", "value": 1.5})"), "32-bit integer or a string");
  // 4294967296 is 2^32, so it is a whole number but too large for 32 bits, signed or not.
  ExpectError(Ask(R"({"cmd": "prefs", "op": "set", "key": "level", "value": 4294967296})"), "32-bit integer or a string");
  ExpectError(Ask(R"({"cmd": "prefs", "op": "rename", "key": "level"})"), "\"op\" must be");
  Prefs::Reopen();  // what was stored is in the file
  EXPECT_EQ(Ask(R"({"cmd": "prefs", "op": "get", "key": "level"})")["value"], 12);
  json list = Ask(R"({"cmd": "prefs", "op": "list"})");
  EXPECT_EQ(list["strings"]["skin"], "red");
  EXPECT_TRUE(Ask(R"({"cmd": "prefs", "op": "delete", "key": "level"})")["ok"]);
  // Asking for a key that is not there is told apart by "exists" and a null value, so a caller
  // need not confuse it with a stored 0 or an empty string.
  json gone = Ask(R"({"cmd": "prefs", "op": "get", "key": "level"})");
  EXPECT_EQ(gone["exists"], false);
  EXPECT_TRUE(gone["value"].is_null());
  EXPECT_TRUE(Ask(R"({"cmd": "prefs", "op": "deleteAll"})")["ok"]);
  EXPECT_TRUE(Ask(R"({"cmd": "prefs", "op": "list"})")["strings"].empty());
}

// A data folder that is full answers with the error, not "ok".
TEST_F(DriverProtocol, AFailedSaveIsAnError) {
  EXPECT_TRUE(Ask(R"({"cmd": "prefs", "op": "set", "key": "level", "value": 12})")["ok"]);
  {
    // The limit holds until the end of the block and is too small for the preferences to be
    // written. Deleting has to save as well, so it fails the same way as setting.
    FileSizeLimit full(8);
    ExpectError(Ask(R"({"cmd": "prefs", "op": "set", "key": "skin", "value": "red"})"), "Cannot save preferences");
    ExpectError(Ask(R"({"cmd": "prefs", "op": "delete", "key": "level"})"), "Cannot save preferences");
  }
  // Reopening reads the file again, so the 12 must come from disk: the failed saves left the
  // earlier file whole.
  Prefs::Reopen();
  EXPECT_EQ(Ask(R"({"cmd": "prefs", "op": "get", "key": "level"})")["value"], 12);
}

TEST_F(DriverProtocol, ReadsAnalyticsEventsSinceAMark) {
  AnalyticsSdk::LogEvent("before", {});
  json mark = Ask(R"({"cmd": "mark"})");
  AnalyticsSdk::LogEvent("level_start", {{"level", 4}, {"mode", std::string("hard")}, {"first", true}});
  // Handle is used for its raw text. Parsing into nlohmann::json sorts the keys of an object,
  // which would hide whether the parameters keep the order they were logged in: level, mode,
  // first.
  std::string events = driver_->Handle(json{{"cmd", "analytics"}, {"since", mark["analytics"]}}.dump());
  EXPECT_THAT(events, HasSubstr(R"("events":[{"name":"level_start","params":{"level":4,"mode":"hard","first":true}}])"));
}

TEST_F(DriverProtocol, ScriptsAdvertOutcomesAndConsent) {
  EXPECT_EQ(Ask(R"({"cmd": "ad", "outcome": "closedEarly"})")["queued"], 1);
  EXPECT_EQ(Ask(R"({"cmd": "ad", "outcome": "noFill"})")["queued"], 2);
  ExpectError(Ask(R"({"cmd": "ad", "outcome": "skipped"})"), "\"outcome\" must be");
  // Outcomes come out in the order they were queued, and the third take finds nothing, so the
  // refused "skipped" was not queued.
  EXPECT_EQ(ScriptedAds::TakeNextOutcome(), AdOutcome::ClosedEarly);
  EXPECT_EQ(ScriptedAds::TakeNextOutcome(), AdOutcome::NoFill);
  EXPECT_EQ(ScriptedAds::TakeNextOutcome(), std::nullopt);

  EXPECT_TRUE(Ask(R"({"cmd": "consent", "dialog": "applies", "granted": false})")["ok"]);
  EXPECT_EQ(ScriptedAds::consentDialog(), ConsentDialogState::Applies);
  EXPECT_EQ(ScriptedAds::userConsent(), false);
  ExpectError(Ask(R"({"cmd": "consent", "dialog": "maybe"})"), "\"dialog\" must be");
}

TEST_F(DriverProtocol, TapsAUiElementThroughThePointer) {
  GameObject* button = app_->engine().CreateGameObject("Button");
  auto* rect = button->AddComponent<RectTransform>();
  // This has to come before the layout below, since the element has no size until then.
  ExpectError(Ask(R"({"cmd": "tap", "path": "Button"})"), "no area on the screen");
  rect->LayOutAsCanvas({200.0f, 100.0f}, 1.0f);
  ExpectError(Ask(R"({"cmd": "tap", "path": "Counter"})"), "not a UI element");
  app_->engine().CreateGameObject("Probe")->AddComponent<InputProbe>();

  std::size_t mark = Log::Mark();
  json tap = Ask(R"({"cmd": "tap", "path": "Button"})");
  ASSERT_TRUE(tap["ok"]) << tap;
  // The tap lands in the middle of the 200 by 100 area, at 100,50. It runs two frames itself, down
  // in the first and up in the second, and since the press is frame 1, the refused taps before it
  // ran none.
  EXPECT_EQ(tap["x"], 100.0);
  EXPECT_EQ(LogTexts(mark), (std::vector<std::string>{"[Probe] down 100,50 at frame 1", "[Probe] up 100,50 at frame 2"}));
}

TEST_F(DriverProtocol, ScreenshotsGoThroughTheHook) {
  std::string asked;
  // The hook reports failure by returning false and filling the error, and that text becomes the
  // answer's error. An empty path reaches the hook too, so refusing it is up to the hook. With no
  // hook set, the command answers that it needs the renderer.
  driver_->SetScreenshotHook([&](const std::string& path, std::string* error) {
    asked = path;
    if (path.empty()) *error = "no path";
    return !path.empty();
  });
  EXPECT_EQ(Ask(R"({"cmd": "screenshot", "path": "out/shot.png"})")["ok"], true);
  EXPECT_EQ(asked, "out/shot.png");
  ExpectError(Ask(R"({"cmd": "screenshot", "path": ""})"), "no path");
}

TEST_F(DriverProtocol, GetShowsEnabledAndActiveInHierarchy) {
  json counter = Ask(R"({"cmd": "get", "path": "Counter", "component": "SpinCounter"})");
  EXPECT_EQ(counter["value"]["enabled"], true) << counter;
  EXPECT_EQ(Ask(R"({"cmd": "get", "path": "Counter", "component": "GameObject", "field": "activeInHierarchy"})")["value"], true);
  GameObject* object = GameObject::Find("Counter");
  ASSERT_NE(object, nullptr);
  // Changed on the components directly and not by a command, so the read below must come from the
  // live object.
  for (Component* component : object->GetComponents<Component>()) component->SetEnabled(false);
  EXPECT_EQ(Ask(R"({"cmd": "get", "path": "Counter", "component": "SpinCounter", "field": "enabled"})")["value"], false);
  ASSERT_TRUE(Ask(R"({"cmd": "set", "path": "Counter", "component": "GameObject", "field": "active", "value": false})")["ok"]);
  json go = Ask(R"({"cmd": "get", "path": "Counter", "component": "GameObject"})");
  EXPECT_EQ(go["value"]["active"], false);
  // Counter is a root, so its own active flag alone decides this one.
  EXPECT_EQ(go["value"]["activeInHierarchy"], false);
}

TEST_F(DriverProtocol, SetsTheClockTheGameReads) {
  json set = Ask(R"({"cmd": "clock", "set": "2026-02-28 23:30:00"})");
  EXPECT_EQ(set["now"], "2026-02-28 23:30:00") << set;
  EXPECT_EQ(set["set"], true);
  EXPECT_EQ(DateTime::Now(), (DateTime{2026, 2, 28, 23, 30, 0}));
  // 86400 seconds are one day, and 2026 is not a leap year, so 28 February goes to 1 March with
  // the time of day unchanged.
  EXPECT_EQ(Ask(R"({"cmd": "clock", "advance": 86400})")["now"], "2026-03-01 23:30:00");
  EXPECT_EQ(Ask(R"({"cmd": "clock"})")["now"], "2026-03-01 23:30:00") << "a set clock stands still";

  // These are a day that does not exist, a word, a time without seconds, a fraction of a second, a
  // step of a million days back that would pass the first year, "system" with false, and two
  // actions in one line. The T between date and time is not what fails the third, as the same form
  // with seconds is accepted below.
  for (const char* bad : {R"({"cmd": "clock", "set": "2026-02-30 10:00:00"})", R"({"cmd": "clock", "set": "tomorrow"})",
                          R"({"cmd": "clock", "set": "2026-03-01T10:00"})", R"({"cmd": "clock", "advance": 1.5})",
                          R"({"cmd": "clock", "advance": -86400000000})", R"({"cmd": "clock", "system": false})",
                          R"({"cmd": "clock", "set": "2026-01-01 00:00:00", "advance": 60})"}) {
    json answer = Ask(bad);
    EXPECT_EQ(answer["ok"], false) << bad;
    EXPECT_EQ(DateTime::Now(), (DateTime{2026, 3, 1, 23, 30, 0})) << bad << ": a refused line changes nothing";
  }
  EXPECT_EQ(Ask(R"({"cmd": "clock", "set": "0001-01-01T00:00:00"})")["ok"], true);
  EXPECT_EQ(Ask(R"({"cmd": "clock", "advance": -1})")["ok"], false) << "not before the calendar's first second";

  // Clock state is static and the fixture does not reset it, so this also keeps the set time from
  // reaching later tests in the same process.
  json system = Ask(R"({"cmd": "clock", "system": true})");
  EXPECT_EQ(system["set"], false);
  EXPECT_FALSE(Clock::IsSet());
}

TEST_F(DriverProtocol, RunAnswersEveryLineUntilQuit) {
  // Four lines give three answers: the first ends in a carriage return and is still read, the
  // second gets an error without ending the loop, and quit is answered before Run returns 0. The
  // step after it is not run, so the frame count stays at 2.
  std::istringstream in("{\"cmd\": \"step\", \"frames\": 2}\r\nnonsense\n{\"cmd\": \"quit\"}\n{\"cmd\": \"step\"}\n");
  std::ostringstream out;
  EXPECT_EQ(driver_->Run(in, out), 0);
  std::istringstream answers(out.str());
  std::vector<json> lines;
  for (std::string line; std::getline(answers, line);) lines.push_back(json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["frame"], 2);
  EXPECT_EQ(lines[1]["ok"], false);
  EXPECT_EQ(lines[2]["ok"], true);
  EXPECT_EQ(app_->engine().time().frameCount, 2);
}

// A line over the limit is answered without being kept whole, and the next line is read as usual.
TEST_F(DriverProtocol, AnOverlongLineIsAnsweredAndSkipped) {
  // The shift binds before the or, so this is 16777216 | 1 = 16777217 bytes, one more than the
  // limit.
  std::istringstream in(std::string(16u << 20 | 1u, ' ') + "\n{\"cmd\": \"step\"}\n");
  std::ostringstream out;
  driver_->Run(in, out);
  std::istringstream answers(out.str());
  std::vector<json> lines;
  for (std::string line; std::getline(answers, line);) lines.push_back(json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0].value("error", ""), HasSubstr("longer than 16777216 bytes"));
  // A step without "frames" runs one frame, and the overlong line ran none.
  EXPECT_EQ(lines[1]["frame"], 1);
}

// Does not boot in SetUp, so the test can pass its own assets to Boot; DriverProtocol has already
// booted with the default ones.
class DriverOnProbe : public DriverFixture {};

TEST_F(DriverOnProbe, PauseSendsTheAppToTheBackgroundAndBack) {
  Boot(DRIVER_TEST_ASSETS);
  ASSERT_TRUE(Ask(R"({"cmd": "load", "scene": 0})")["ok"]);
  ASSERT_TRUE(Ask(R"({"cmd": "step"})")["ok"]);  // components hear of pauses once started
  std::size_t mark = Log::Mark();
  EXPECT_EQ(Ask(R"({"cmd": "pause", "paused": true})")["paused"], true);
  // Pausing twice is answered both times, but the component must hear of it once, as the log below
  // has a single paused line.
  EXPECT_EQ(Ask(R"({"cmd": "pause", "paused": true})")["paused"], true);
  EXPECT_EQ(Ask(R"({"cmd": "pause", "paused": false})")["paused"], false);
  EXPECT_EQ(LogTexts(mark), (std::vector<std::string>{"[Probe] paused", "[Probe] resumed"}));
}

}  // namespace
}  // namespace tr::test
