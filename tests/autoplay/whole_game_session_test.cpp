// The whole game from a fresh install, driven as QA drives a phone: the game runs in a child
// process (`autoplay --session`, the automation driver with the bot at hand) and this test only
// sends it driver lines. Consent, the tutorial, ten levels won by the bot, a loss and a continue
// for a rewarded advert, a hard level unlocked by one, the shop and the settings used, the app
// sent to the background mid-level and killed with SIGKILL, started again; then the record
// files, the stored keys and the analytics stream are checked.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persistence/event_data.h"
#include "persistence/hard_progression.h"
#include "persistence/progress_loader.h"
#include "persistence/progression.h"
#include "persistence/skin_shop.h"
#include "platform/storage/file_system.h"

namespace tr {
namespace {

using nlohmann::json;
using ojson = nlohmann::ordered_json;

// The parameters every level event starts with, in this order.
const std::vector<std::string> kLevelParams = {"level_number", "level_name", "level_count", "level_diff",
                                               "level_loop",   "level_random", "level_type"};
// A level played by the bot in the debug build takes a few seconds; far more is a hang.
constexpr int kAnswerTimeoutMs = 240 * 1000;

// The game in a child process, one driver line in and one answer line out.
class ChildGame {
 public:
  explicit ChildGame(const std::filesystem::path& dataDir) {
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(toChild[0], STDIN_FILENO);
      ::dup2(fromChild[1], STDOUT_FILENO);
      ::close(toChild[1]);
      ::close(fromChild[0]);
      const std::string dir = dataDir.string();
      ::execl(TWINROAD_AUTOPLAY, TWINROAD_AUTOPLAY, "--session", "--data-dir", dir.c_str(), "--ads",
              "latency=0.1,length=2,consent=applies", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
  }
  ~ChildGame() {
    if (pid_ > 0) Kill();
  }

  // The answer to `line`; an error object when the child is gone or silent.
  json Ask(const std::string& line) {
    const std::string sent = line + "\n";
    if (pid_ <= 0 || ::write(in_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size()))
      return json{{"ok", false}, {"error", "the game is not running"}};
    std::size_t end;
    while ((end = buffer_.find('\n')) == std::string::npos) {
      pollfd ready{out_, POLLIN, 0};
      if (::poll(&ready, 1, kAnswerTimeoutMs) <= 0) return json{{"ok", false}, {"error", "no answer to " + line}};
      char chunk[65536];
      const ssize_t got = ::read(out_, chunk, sizeof chunk);
      if (got <= 0) return json{{"ok", false}, {"error", "the game ended during " + line}};
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
    const std::string answer = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    return json::parse(answer);
  }

  // As the system kills a backgrounded app: no warning, no clean-up. True when it died of it.
  bool Kill() {
    ::kill(pid_, SIGKILL);
    return Reap() == SIGKILL;
  }
  // Asks the game to quit; its exit status.
  int Quit() {
    Ask(R"({"cmd": "quit"})");
    ::close(in_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    CloseOutput();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int Reap() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ::close(in_);
    CloseOutput();
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  void CloseOutput() {
    ::close(out_);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
};

class WholeGameSession : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dataDir = std::filesystem::temp_directory_path() /
              ("twinroad_session_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dataDir);
  }

  void Launch() {
    game = std::make_unique<ChildGame>(dataDir);
    screen = Ask(R"({"cmd": "level"})")["screen"];
  }

  json Ask(const std::string& line) {
    json answer = game->Ask(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
    return answer;
  }
  json Send(const json& command) { return Ask(command.dump()); }
  void Step(int frames) { Send(json{{"cmd", "step"}, {"frames", frames}}); }
  void Tap(const std::string& path) { Send(json{{"cmd", "tap"}, {"path", path}}); }
  void Advert(const std::string& outcome) { Send(json{{"cmd", "ad"}, {"outcome", outcome}}); }
  bool Active(const std::string& path) {
    json answer = game->Ask(json{{"cmd", "get"}, {"path", path}, {"component", "GameObject"}, {"field", "activeInHierarchy"}}.dump());
    return answer.value("ok", false) && answer["value"].get<bool>();
  }
  json Pref(const std::string& key) { return Send(json{{"cmd", "prefs"}, {"op", "get"}, {"key", key}})["value"]; }
  // Steps until `condition` holds, ten frames at a time, for at most `seconds` of frames.
  template <class F> bool StepUntil(F condition, int seconds) {
    for (int frames = 0; frames < seconds * 60; frames += 10) {
      if (condition()) return true;
      Step(10);
    }
    return condition();
  }
  json Level() { return Ask(R"({"cmd": "level"})"); }
  // The game's log of this launch holds no error line.
  void ExpectNoErrorLines(const std::string& when) {
    const json lines = Ask(R"({"cmd": "log"})")["lines"];
    EXPECT_FALSE(lines.empty()) << when << ": no log";
    for (const json& line : lines) EXPECT_NE(line.value("level", ""), "error") << when << ": " << line.value("text", "");
  }
  int RawLevel() {
    json level = Level();
    return level["level"].is_number() ? level["level"].get<int>() : -1;
  }
  bool Hard() { return Level().value("hard", false); }
  // Waits for a level manager other than the one given (a scene load).
  bool Reloaded(const json& before) {
    return StepUntil([&] { return Level()["id"].is_number() && Level()["id"] != before; }, 20);
  }

  // The bot plays the level on the screen to its win.
  void Win(const std::string& what) {
    const json answer = Ask(R"({"cmd": "autoplay"})");
    const json& result = answer["result"];
    ASSERT_EQ(result.value("result", ""), "finished") << what << ": " << answer.dump();
    EXPECT_GE(result.value("score", 0), result.value("top", 1)) << what << ": " << answer.dump();
    ++wins;
  }
  // The win screen's NEXT, an interstitial watched if one comes, and the next level's scene.
  void Next() {
    ASSERT_TRUE(StepUntil([&] { return Active("Canvas/WinMenu/Panel/NextButton"); }, 10)) << "no win screen";
    Step(120);  // the stars and the diamonds
    if (Active("Canvas/RateUsWindow/Panel/Close")) {  // the rate-us prompt of the win screen, from level 5
      Tap("Canvas/RateUsWindow/Panel/Close");
      Step(10);
    }
    Advert("watched");
    const json before = Level()["id"];
    Tap("Canvas/WinMenu/Panel/NextButton");
    ASSERT_TRUE(Reloaded(before)) << "NEXT loads no level";
  }
  // The main menu that each level opens under, once an advert on the way has played out.
  void AtMainMenu() {
    ASSERT_TRUE(StepUntil([&] { return Active("Canvas/MainMenu") && !Active("AdsOverlay/Advert"); }, 10))
        << "no main menu";
    Step(60);  // its buttons wake
  }
  void PressPlay() {
    ASSERT_NO_FATAL_FAILURE(AtMainMenu());
    Tap("Canvas/MainMenu/Safe/Play");
    ASSERT_TRUE(StepUntil([&] { return !Active("Canvas/MainMenu"); }, 1)) << "the play button starts no run";
  }

  std::filesystem::path dataDir;
  std::unique_ptr<ChildGame> game;
  json screen;
  int wins = 0;
};

// Reads a record file the way the game does; false when the game would find it unreadable.
template <class T> bool Readable(const std::filesystem::path& dataDir, const std::string& stem, T defaults, T* read) {
  FileSystem::SetDataFolder(dataDir);
  const std::filesystem::path file = dataDir / "Data" / (stem + ".dat");
  if (!std::filesystem::exists(file)) return false;
  ProgressLoader<T> loader(stem, std::move(defaults));
  *read = loader.Data();
  return std::filesystem::exists(file);  // an unreadable file is discarded on loading
}

TEST_F(WholeGameSession, FromAFreshInstallThroughTenLevels) {
  ASSERT_NO_FATAL_FAILURE(Launch());

  // Consent: a fresh install where it applies shows the dialog; the player accepts.
  ASSERT_TRUE(StepUntil([&] { return Active("PrivacyPolicy/Panel/Accept"); }, 10)) << "no consent dialog on a fresh install";
  Step(60);  // the dialog's button wakes
  Tap("PrivacyPolicy/Panel/Accept");
  ASSERT_TRUE(StepUntil([&] { return RawLevel() >= 0; }, 20)) << "the boot scene hands over to no level";
  EXPECT_EQ(Pref("policy_status"), 2);

  // The tutorial, then the first hand-made level lost once and continued for an advert.
  ASSERT_EQ(RawLevel(), 0);
  ASSERT_NO_FATAL_FAILURE(Win("the tutorial"));
  ASSERT_NO_FATAL_FAILURE(Next());
  ASSERT_EQ(RawLevel(), 1);
  {
    // Held apart, the right cube runs into the -1 changer at level 1.
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    const json right = {{"x", screen[0].get<float>() - 1.0f}, {"y", screen[1].get<float>() * 0.3f}};
    Send(json{{"cmd", "pointer"}, {"phase", "down"}, {"x", right["x"]}, {"y", right["y"]}});
    ASSERT_TRUE(StepUntil([&] { return Active("Canvas/LoosePanel/Panel/ContinueButton"); }, 30)) << "no loss";
    Send(json{{"cmd", "pointer"}, {"phase", "up"}, {"x", right["x"]}, {"y", right["y"]}});
    Step(60);
    Advert("watched");
    const json before = Level()["id"];
    Tap("Canvas/LoosePanel/Panel/ContinueButton");
    ASSERT_TRUE(Reloaded(before)) << "the continue reloads no level";
    EXPECT_EQ(RawLevel(), 1) << "the same level, from its checkpoint";
    ASSERT_NO_FATAL_FAILURE(Win("level 2 after its continue"));
    ASSERT_NO_FATAL_FAILURE(Next());
  }

  // On to the hard level offered after raw level 5, unlocked by a rewarded advert.
  while (RawLevel() <= 5 && !Hard()) {
    ASSERT_NO_FATAL_FAILURE(Win("level " + std::to_string(RawLevel() + 1)));
    ASSERT_NO_FATAL_FAILURE(Next());
  }
  ASSERT_TRUE(Hard()) << "no hard level after level 6";
  ASSERT_TRUE(StepUntil([&] { return Active("Canvas/HardLevelDialog/Panel/UnlockButton"); }, 5)) << "no hard-level dialog";
  Advert("watched");
  Tap("Canvas/HardLevelDialog/Panel/UnlockButton");
  ASSERT_TRUE(StepUntil([&] { return !Active("Canvas/HardLevelDialog/Panel"); }, 10)) << "the dialog stays";
  ASSERT_NO_FATAL_FAILURE(Win("hard level 1006"));
  ASSERT_NO_FATAL_FAILURE(Next());
  ASSERT_EQ(RawLevel(), 6);

  // The shop: the colours tab's random unlock, paid with diamonds (topped up by adverts when
  // the wins so far do not cover it).
  ASSERT_NO_FATAL_FAILURE(AtMainMenu());
  Tap("Canvas/MainMenu/Safe/Shop");
  ASSERT_TRUE(StepUntil([&] { return Active("Canvas/Shop/Unlock"); }, 2)) << "the shop button opens no shop";
  Step(60);
  for (int advert = 0; advert < 4 && Pref("gems_count").get<int>() < 100; ++advert) {
    Advert("watched");
    Tap("Canvas/Shop/MoreGems");
    Step(4 * 60);
  }
  const int gemsBefore = Pref("gems_count").get<int>();
  ASSERT_GE(gemsBefore, 100);
  Tap("Canvas/Shop/Unlock");
  Step(5 * 60);  // the highlight hops over the cells in real time
  EXPECT_EQ(Pref("gems_count"), gemsBefore - 100) << "the first unlock costs 100";
  Tap("Canvas/Shop/Dialog/Card/Close");
  ASSERT_TRUE(StepUntil([&] { return !Active("Canvas/Shop/Unlock"); }, 2)) << "the shop stays open";

  // The settings: sound off.
  const int settingsBefore = Pref("settings").get<int>();
  Tap("Canvas/MainMenu/Safe/Settings");
  ASSERT_TRUE(StepUntil([&] { return Active("Canvas/SettingsPanel/Card/SoundRow/Switch"); }, 2)) << "no settings window";
  Step(30);
  Tap("Canvas/SettingsPanel/Card/SoundRow/Switch");
  Step(30);
  Tap("Canvas/SettingsPanel/Card/Close");
  ASSERT_TRUE(StepUntil([&] { return !Active("Canvas/SettingsPanel/Card"); }, 2)) << "the settings stay open";
  const int soundOff = settingsBefore & ~1;
  EXPECT_EQ(Pref("settings"), soundOff) << "sound is the lowest bit";
  ASSERT_NO_FATAL_FAILURE(Win("level 7, in the new colours"));
  ASSERT_NO_FATAL_FAILURE(Next());

  // Part-way down a level the app goes to the background and the system kills it there.
  ASSERT_EQ(RawLevel(), 7);
  const json part = Ask(R"({"cmd": "autoplay", "frames": 600})");
  ASSERT_EQ(part["result"].value("result", ""), "stopped") << part.dump();
  Ask(R"({"cmd": "pause", "paused": true})");
  ExpectNoErrorLines("the first launch");
  ASSERT_TRUE(game->Kill()) << "the game did not die of SIGKILL";

  // Started again: no consent dialog this time, the same level from its start, the sound still off.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(StepUntil([&] { return RawLevel() >= 0; }, 20)) << "no level after the restart";
  EXPECT_FALSE(Active("PrivacyPolicy/Panel/Accept")) << "consent asked again";
  ASSERT_EQ(RawLevel(), 7);
  EXPECT_EQ(Pref("settings"), soundOff);
  while (wins < 11) {
    ASSERT_NO_FATAL_FAILURE(Win("level " + std::to_string(RawLevel() + 1)));
    ASSERT_NO_FATAL_FAILURE(Next());
  }
  const int reached = RawLevel();
  EXPECT_EQ(reached, 10) << "the tutorial, nine levels and a hard one";
  // The level on the screen starts once the run does (the main menu holds the game before).
  ASSERT_NO_FATAL_FAILURE(PressPlay());
  Step(30);
  const json keys = Ask(R"({"cmd": "prefs", "op": "list"})");
  ExpectNoErrorLines("the second launch");
  EXPECT_EQ(game->Quit(), 0);

  // Every record file reads back, with what the session did in it.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir / "Data"))
    EXPECT_EQ(entry.path().extension(), ".dat") << "a file left behind: " << entry.path();
  Progression progress = Progression::Fresh();
  ASSERT_TRUE(Readable(dataDir, "SaveProgression", Progression::Fresh(), &progress));
  EXPECT_EQ(progress.lastOpenLevel, reached);
  EXPECT_EQ(progress.currentLevel, reached);
  for (int raw = 0; raw < reached; ++raw) EXPECT_TRUE(progress.records.contains(raw)) << "no result for raw level " << raw;
  HardProgression hard;
  ASSERT_TRUE(Readable(dataDir, "SaveHardProgression", HardProgression{}, &hard));
  EXPECT_TRUE(hard.IsLevelOpen(5));
  EXPECT_TRUE(hard.records.contains(5));
  EventData pending;
  ASSERT_TRUE(Readable(dataDir, "SaveEventData", EventData{}, &pending)) << "the killed level's finish was kept";
  SkinShop colours;
  ASSERT_TRUE(Readable(dataDir, "CubeColors", SkinShop{}, &colours));
  EXPECT_EQ(colours.purchases.size(), 2u);
  EXPECT_NE(colours.current, 0) << "the item won is the one in use";
  for (const char* shop : {"CubesFinish", "SparkColors", "Backgrounds"}) {
    SkinShop untouched;
    if (std::filesystem::exists(dataDir / "Data" / (std::string(shop) + ".dat"))) {
      EXPECT_TRUE(Readable(dataDir, shop, SkinShop{}, &untouched)) << shop;
    }
  }

  // The stored keys.
  EXPECT_EQ(keys["ints"].value("policy_status", -1), 2);
  EXPECT_EQ(keys["ints"].value("level_started_flag", -1), 1) << "the level after the last NEXT has started";
  EXPECT_EQ(keys["ints"].value("settings", 0), soundOff);
  EXPECT_GE(keys["ints"].value("gems_count", -1), 0);
  // One start each: ten won levels, the killed one twice, the level now on the screen.
  EXPECT_EQ(keys["ints"].value("user_level", 0), 13) << keys.dump();

  // The analytics stream of both launches, from its file: every "level_start" is followed by
  // exactly one "level_finish" of the same level before the next start.
  std::ifstream stream(dataDir / "analytics.jsonl");
  ASSERT_TRUE(stream) << "no analytics file";
  std::string line;
  ojson open;  // the start waiting for its finish
  std::map<std::string, int> finishes;
  std::set<std::string> coloursInUse;
  int starts = 0;
  while (std::getline(stream, line)) {
    const ojson event = ojson::parse(line);
    const std::string name = event["name"];
    if (name != "level_start" && name != "level_finish") continue;
    const ojson& params = event["params"];
    std::vector<std::string> keysInOrder;
    for (const auto& [key, value] : params.items()) keysInOrder.push_back(key);
    ASSERT_GE(keysInOrder.size(), kLevelParams.size()) << line;
    EXPECT_TRUE(std::equal(kLevelParams.begin(), kLevelParams.end(), keysInOrder.begin())) << line;
    const int shown = params["level_number"];
    EXPECT_EQ(params["level_type"], shown > 1000 ? "hard" : "normal") << line;
    EXPECT_EQ(params["level_diff"], shown - 1 < 22 ? "easy" : "normal") << line;
    EXPECT_EQ(params["level_random"], 0) << line;
    EXPECT_TRUE(params.contains("cube_size")) << line;
    if (name == "level_start") {
      EXPECT_TRUE(open.is_null()) << "a start before the finish of " << open.dump() << ": " << line;
      EXPECT_EQ(params["level_count"], starts + 1) << line;
      for (const char* prefix : {"color", "cube", "spark", "background"}) EXPECT_TRUE(params.contains(prefix)) << prefix << ": " << line;
      coloursInUse.insert(params.value("color", ""));
      open = params;
      ++starts;
    } else {
      ASSERT_FALSE(open.is_null()) << "a finish without its start: " << line;
      for (const char* key : {"level_number", "level_name", "level_count", "level_type"}) EXPECT_EQ(params[key], open[key]) << key << ": " << line;
      const std::vector<std::string> finishKeys(keysInOrder.begin() + kLevelParams.size(), keysInOrder.end());
      EXPECT_EQ(finishKeys, (std::vector<std::string>{"result", "time", "progress", "continue", "cube_size"})) << line;
      ++finishes[params["result"].get<std::string>()];
      if (params["result"] == "win") {
        EXPECT_EQ(params["progress"], 100) << line;
        EXPECT_EQ(params["continue"], params["level_number"] == 2 ? 1 : 0) << line;
      }
      open = ojson();
    }
  }
  EXPECT_EQ(starts, 13);
  EXPECT_EQ(finishes["win"], 11);
  EXPECT_EQ(finishes["game_closed"], 1) << "the killed level is reported closed when the game starts again";
  EXPECT_EQ(finishes.size(), 2u) << "only wins and the closed level";
  EXPECT_EQ(coloursInUse.size(), 2u) << "the levels after the unlock start in the colour won";
  EXPECT_EQ(open.value("level_number", 0), reached + 1) << "only the level on the screen waits for its finish";
}

}  // namespace
}  // namespace tr
