// The monkey: random taps, drags and key presses from a fresh install on, through the real input
// path, with the bot now and then playing a level to its end so that the win screen, the hard
// levels and the screens after them come up too. After every frame the game's invariants must
// hold: the time scale is exactly 0 while a window is open, the diamonds are never negative,
// every record file reads, and the log holds no error line.
//
// CI plays a short stretch; TWINROAD_MONKEY_FRAMES sets the length (scripts/monkey: 100000
// frames in the sanitizer build). TWINROAD_MONKEY_SEED picks another random walk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_app.h"
#include "autoplay_bot.h"
#include "bot_hands.h"
#include "level_flow/game_context.h"
#include "level_flow/level_manager.h"
#include "persistence/currency.h"
#include "persistence/event_data.h"
#include "persistence/hard_progression.h"
#include "persistence/progression.h"
#include "persistence/record_format.h"
#include "persistence/skin_shop.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/storage/file_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "ui/loose_panel.h"
#include "ui/service_menu.h"
#include "ui/win_menu.h"
#include "ui/window.h"
#include "ui/window_controller.h"

namespace tr {
namespace {

int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// Reads one record file as the game does; the reason when it cannot.
std::string Unreadable(const std::filesystem::path& file) {
  const FileSystem::ReadResult read = FileSystem::Read(file);
  if (read.status == FileSystem::ReadStatus::Missing) return "";  // removed meanwhile: allowed
  if (read.status != FileSystem::ReadStatus::Ok) return "cannot be read";
  const std::span<const std::uint8_t> bytes(read.bytes);
  const std::string stem = file.stem().string();
  try {
    if (stem == "SaveProgression")
      RecordFormat<Progression>::Read(bytes);
    else if (stem == "SaveHardProgression")
      RecordFormat<HardProgression>::Read(bytes);
    else if (stem == "SaveEventData")
      RecordFormat<EventData>::Read(bytes);
    else
      RecordFormat<SkinShop>::Read(bytes);  // the shops, one file each, named after the shop
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// The invariants, checked after every frame.
class Invariants {
 public:
  Invariants(GameApp*& app, std::filesystem::path dataDir) : app_(app), dataDir_(std::move(dataDir)), log_(Log::Mark()) {}

  void Check() {
    ++frames_;
    Engine& engine = app_->engine();
    const WindowController* controller = WindowController::instance();
    Note(engine, controller);
    bool running = false;  // the game runs under an open window
    if (controller && controller->AnyOpen()) {
      const Window* top = controller->Top();
      screens_.insert(top ? top->gameObject().name() : "?");
      running = engine.time().timeScale != 0.0f;
      // A level started from a window (the levels menu) sets the time scale for the next
      // scene; when the request comes after a frame's scene loads, the window's scene is left
      // with the next frame. One such frame is allowed, never two.
      const bool leaving = running && !ranUnderWindow_ && engine.scenes().HasPending();
      if (running && !leaving)
        Fail("the time scale is " + std::to_string(engine.time().timeScale) + " under the open window " + (top ? top->gameObject().name() : "?"));
    }
    ranUnderWindow_ = running;
    if (const GameContext* context = GameContext::instance(); context && context->Diamonds) {
      if (context->Diamonds->Value() < 0 || context->Diamonds->Value() + context->Diamonds->CurrentValue() < 0)
        Fail("diamonds " + std::to_string(context->Diamonds->Value()) + " + " + std::to_string(context->Diamonds->CurrentValue()));
    }
    // The screens that are not windows: the win and lose screens.
    if (frames_ % 10 == 0) {
      if (const auto* win = engine.FindObjectOfType<WinMenu>(); win && win->gameObject().activeInHierarchy()) screens_.insert("WinMenu");
      if (const auto* lose = engine.FindObjectOfType<LoosePanel>(); lose && lose->gameObject().activeInHierarchy()) screens_.insert("LoosePanel");
    }
    CheckRecords();
    // Every error line the game writes names a fault (a missing reference, an unreadable or
    // unsaved file, an exception caught); none is meant to come of a player's input. What the
    // game means to say about such input ("[WARN] Attempt to send second finih event") is
    // written as information.
    for (const LogLine& line : Log::ErrorsSince(log_)) Fail("error line: " + line.text);
    log_ = Log::Mark();
  }

  long long frames() const { return frames_; }
  const std::set<std::string>& screens() const { return screens_; }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  // What changed lately, frame by frame: the top window, the time scale, the level, the advert.
  void Note(const Engine& engine, const WindowController* controller) {
    const Window* top = controller ? controller->Top() : nullptr;
    const LevelManager* manager = LevelManager::instance.Get();
    const std::string state = "top " + (top ? top->gameObject().name() : std::string("none")) + ", time scale " +
                              std::to_string(engine.time().timeScale) + ", level manager " +
                              std::to_string(manager ? manager->InstanceId() : 0) + (AdsSdk::Showing() ? ", advert up" : "");
    if (state == lastState_) return;
    lastState_ = state;
    history_.push_back("frame " + std::to_string(frames_) + ": " + state);
    if (history_.size() > 8) history_.erase(history_.begin());
  }
  // With what changed lately and the game's last log lines, which tell what led there.
  void Fail(const std::string& what) {
    if (failures_.size() >= 30) return;
    std::string context;
    for (const std::string& change : history_) context += "\n    " + change;
    context += "\n  the log before:";
    const std::size_t end = Log::Mark();
    for (const LogLine& line : Log::Since(end > 25 ? end - 25 : 0)) context += "\n    " + line.text.substr(0, line.text.find('\n'));
    failures_.push_back("frame " + std::to_string(frames_) + ": " + what + "; lately:" + context);
  }
  // A file is read again whenever its size or time changes.
  void CheckRecords() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_ / "Data", error)) {
      if (entry.path().extension() != ".dat") continue;
      const Stamp stamp{entry.file_size(error), static_cast<long long>(entry.last_write_time(error).time_since_epoch().count())};
      auto& seen = seen_[entry.path().string()];
      if (seen == stamp) continue;
      seen = stamp;
      if (const std::string why = Unreadable(entry.path()); !why.empty()) Fail(entry.path().filename().string() + " is unreadable: " + why);
    }
  }

  GameApp*& app_;
  std::filesystem::path dataDir_;
  std::size_t log_;
  long long frames_ = 0;
  std::set<std::string> screens_;
  std::vector<std::string> failures_;
  std::string lastState_;
  bool ranUnderWindow_ = false;
  std::vector<std::string> history_;
  using Stamp = std::pair<std::uintmax_t, long long>;
  std::map<std::string, Stamp> seen_;
};

// The bot's hands, with the invariants checked after each frame they let run.
class CheckedHands final : public BotHands {
 public:
  CheckedHands(BotHands& hands, Invariants& invariants) : hands_(hands), invariants_(invariants) {}
  void Pointer(Phase phase, glm::vec2 at) override { hands_.Pointer(phase, at); }
  void Key(const std::string& key) override { hands_.Key(key); }
  void Step(int frames) override {
    for (int frame = 0; frame < frames; ++frame) {
      hands_.Step(1);
      invariants_.Check();
    }
  }

 private:
  BotHands& hands_;
  Invariants& invariants_;
};

class Monkey : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() / ("twinroad_monkey_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    // A developer's install: with this file the service menu's hidden button opens the
    // developer panel, one more screen for the monkey.
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / ServiceMenu::DEVELOPER_FILE) << "monkey\n";
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    Stop();
    std::filesystem::remove_all(dataDir);
  }

  // A launch of the app on the data folder; the consent dialog applies, adverts come quickly.
  void Launch() {
    AdsNetworkSettings adverts;
    adverts.latency = 0.2f;
    adverts.length = 2.0f;
    adverts.consent = ConsentDialogState::Applies;
    adverts.fill = 0.8f;
    AdsSdk::Configure(adverts);
    AppOptions options;
    options.dataDir = dataDir;
    ownApp = std::make_unique<GameApp>(options);
    app = ownApp.get();
    std::string error;
    ASSERT_TRUE(app->Boot(&error)) << error;
    Input::Reset();
    ASSERT_TRUE(app->LoadScene("0", &error)) << error;
    engineHands = std::make_unique<EngineHands>(*app);
    hands = std::make_unique<CheckedHands>(*engineHands, *invariants);
    AutoplayOptions botOptions;
    botOptions.catalogue = "";
    botOptions.maxSeconds = 120;
    bot = std::make_unique<AutoplayBot>(*app, *hands, botOptions);
  }
  void Stop() {
    bot.reset();
    hands.reset();
    engineHands.reset();
    if (ownApp) ownApp->engine().DestroySceneObjects();
    ownApp.reset();
    app = nullptr;
    Input::Reset();
    AdsSdk::Reset();
    AssetDatabase::Clear();
  }

  glm::vec2 RandomPoint() {
    const glm::vec2 size = Input::State().screenSize;
    return {Uniform(0.0f, size.x), Uniform(0.0f, size.y)};
  }
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  // The centre of a button that takes presses now, on whatever screen is up.
  bool RandomButton(glm::vec2* at) {
    std::vector<glm::vec2> centres;
    for (Button* button : app->engine().FindObjectsOfType<Button>()) {
      auto* rect = button->gameObject().GetComponent<RectTransform>();
      if (rect && button->IsInteractable() && rect->screenRect().size().x > 0.0f) centres.push_back(rect->screenRect().center());
    }
    if (centres.empty()) return false;
    *at = centres[static_cast<std::size_t>(Between(0, static_cast<int>(centres.size()) - 1))];
    return true;
  }

  // One gesture or key, then the frames it takes.
  void RandomAction() {
    const float roll = Uniform(0.0f, 1.0f);
    glm::vec2 at = RandomPoint();
    if (roll < 0.35f) {
      if (!RandomButton(&at)) at = RandomPoint();
      hands->Pointer(BotHands::Phase::Down, at);
      hands->Step(Between(1, 3));
      hands->Pointer(BotHands::Phase::Up, at);
    } else if (roll < 0.55f) {
      hands->Pointer(BotHands::Phase::Down, at);
      hands->Step(1);
      hands->Pointer(BotHands::Phase::Up, at);
    } else if (roll < 0.85f) {
      // A drag or a swipe: the run's steering, a scroll, a slider, whatever is under it.
      const glm::vec2 velocity(Uniform(-40.0f, 40.0f), Uniform(-40.0f, 40.0f));
      hands->Pointer(BotHands::Phase::Down, at);
      for (int frames = Between(3, 90); frames > 0; --frames) {
        at = glm::clamp(at + velocity, glm::vec2(0.0f), Input::State().screenSize);
        hands->Pointer(BotHands::Phase::Move, at);
        hands->Step(1);
      }
      hands->Pointer(BotHands::Phase::Up, at);
    } else {
      static const std::vector<std::string> keys = {"escape", "return", "space", "left", "right", "a", "d", "keypad enter"};
      hands->Key(keys[static_cast<std::size_t>(Between(0, static_cast<int>(keys.size()) - 1))]);
    }
    hands->Step(Between(1, 40));
  }

  std::filesystem::path dataDir;
  std::mt19937 random;
  std::unique_ptr<Invariants> invariants;
  std::unique_ptr<GameApp> ownApp;
  GameApp* app = nullptr;
  std::unique_ptr<EngineHands> engineHands;
  std::unique_ptr<CheckedHands> hands;
  std::unique_ptr<AutoplayBot> bot;
};

TEST_F(Monkey, RandomInputOnEveryScreenKeepsTheGameSound) {
  const long long frames = FromEnvironment("TWINROAD_MONKEY_FRAMES", 10000);
  random.seed(static_cast<unsigned>(FromEnvironment("TWINROAD_MONKEY_SEED", 7)));
  invariants = std::make_unique<Invariants>(app, dataDir);
  ASSERT_NO_FATAL_FAILURE(Launch());

  int levelsSeen = 0;
  int botLevels = 0;
  int launches = 1;
  int lastLevel = -1;
  std::map<std::string, int> outcomes;
  std::string firstMiss;  // the monkey leaves the bot a game in any state: not every level is won
  while (invariants->frames() < frames && invariants->failures().empty()) {
    if (app->engine().quitRequested()) {
      // The monkey quit the game: it is started again, as a player would.
      Stop();
      ASSERT_NO_FATAL_FAILURE(Launch());
      ++launches;
    }
    const LevelManager* manager = LevelManager::instance.Get();
    if (manager && manager->InstanceId() != lastLevel) {
      lastLevel = manager->InstanceId();
      ++levelsSeen;
      // Now and then the bot plays the level out, so the screens after a win come up too.
      if (Uniform(0.0f, 1.0f) < 0.4f) {
        ++botLevels;
        const AutoplayResult result = bot->PlayCurrent();
        ++outcomes[result.outcome];
        if (!result.finished && firstMiss.empty()) firstMiss = result.outcome + ": " + result.why;
        continue;
      }
    }
    RandomAction();
  }

  std::cout << "monkey: " << invariants->frames() << " frames, " << launches << " launches, " << levelsSeen
            << " level loads, " << botLevels << " played by the bot (";
  for (const auto& [outcome, count] : outcomes) std::cout << " " << outcome << " " << count;
  std::cout << " ); first not won: " << firstMiss << "; screens seen:";
  for (const std::string& screen : invariants->screens()) std::cout << " " << screen;
  std::cout << std::endl;
  for (const std::string& failure : invariants->failures()) ADD_FAILURE() << failure;
  EXPECT_GE(invariants->frames(), frames);
}

}  // namespace
}  // namespace tr
