/*
 * Plays levels of the game through its own input and reports how each went. Play first writes the
 * wanted level into the saved progress or the game context and loads the scene, then PlayCurrent
 * gets past the menu and hands over to Run, which steers frame by frame until a win, a loss or a
 * frame limit. Wins are read from analytics events and losses from the log, so both are followed
 * with marks that move on after each pass. The game advances only when the bot's hands step it,
 * and a bot either owns its game and hands or borrows both.
 */
#include "autoplay_bot.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <cmath>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>

#include <unistd.h>

#include "level_content/level_description.h"
#include "level_content/level_generator.h"
#include "level_content/path_combiner.h"
#include "level_flow/game_context.h"
#include "level_flow/level_manager.h"
#include "level_flow/tutorial_level.h"
#include "level_flow/tutorial_stage.h"
#include "level_probe.h"
#include "persistence/progress_loader.h"
#include "persistence/progression.h"
#include "platform/core/asset_database.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "road_plan.h"
#include "services/privacy_policy.h"
#include "ui/main_menu.h"
#include "ui/win_menu.h"
#include "ui/window_controller.h"

namespace tr {

namespace {

constexpr const char* kGameScene = "scenes/game.json";
// Run tells a loss by searching the log for this text, so it must match what the game writes
// letter for letter.
constexpr const char* kLost = "[LevelMnnager] Level lost";
// Where the finger rests: low on the screen, clear of the HUD's buttons.
constexpr float kFingerHeight = 0.3f;
// Frames the bot "reads" a tutorial hint before it acts on it.
constexpr int kHintFrames = 30;
// How long the bot waits for a button to take presses (a menu's buttons wake after a moment).
constexpr int kButtonWaitFrames = 300;
constexpr int kMenuLookFrames = 60;
// A minute at 60 frames a second, the rate Run also counts by.
constexpr int kAdvertWaitFrames = 60 * 60;
// Frames a tap may take to show: the interface reads input before the finger's own queue.
constexpr int kReactionFrames = 5;
// A cube above level 28 absorbs nothing, so a road whose last cube is a single 29 (as the
// generator lays out a target of 30) tops out at 29.
constexpr int kHighestCube = 29;

// Only makes up a path; the process id and a random number keep bots that run side by side out of
// each other's data.
std::filesystem::path FreshFolder() {
  std::random_device random;
  return std::filesystem::temp_directory_path() /
         ("twinroad_autoplay_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
}

// The catalogue the game scene's level manager names, read from the scene file itself.
std::string SceneCatalogue() {
  std::ifstream file(AssetDatabase::Root() / kGameScene);
  // Parsing without exceptions turns a missing or malformed file into a discarded value, which is
  // neither object nor array. The visit then finds nothing and the throw below reports it.
  const nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
  std::string found;
  // A std::function because the lambda has to call itself by name. The first match ends the
  // search: every later visit returns at once.
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
    if (!found.empty()) return;
    if (node.is_object()) {
      if (node.value("type", "") == "LevelManager" && node.contains("levels") && node["levels"].is_string()) {
        found = node["levels"].get<std::string>();
        return;
      }
      for (const auto& [key, value] : node.items()) visit(value);
    } else if (node.is_array()) {
      for (const auto& value : node) visit(value);
    }
  };
  visit(scene);
  if (found.empty()) throw std::runtime_error(std::string(kGameScene) + " names no level catalogue for its level manager");
  return found;
}

// Searches depth first, the root included, and returns the first match or null. Inactive objects
// match too, so callers check for themselves whether the thing can be seen or pressed.
Transform* FindByName(Transform& root, std::string_view name) {
  if (root.gameObject().name() == name) return &root;
  for (Transform* child : root.children())
    if (Transform* found = FindByName(*child, name)) return found;
  return nullptr;
}

// The pointer leads into the event itself, so it is good only as long as the event is.
const AnalyticsValue* Param(const AnalyticsEvent& event, std::string_view key) {
  for (const auto& [name, value] : event.params)
    if (name == key) return &value;
  return nullptr;
}

// The thing on the road nearest to `distance`, in words, for a loss's reason.
std::string NearestThing(const LevelReport& report, float distance) {
  // Cubes are passed over, as is anything more than 6 m away. With the run ended at 50 m, things
  // at 47 m and 52 m give the one at 52 m, and one at 57 m alone gives an empty string. On a tie
  // the earlier entry stays.
  const RoadThing* nearest = nullptr;
  for (const RoadThing& thing : report.things) {
    if (thing.kind == "cube" || std::fabs(thing.distance - distance) > 6.0f) continue;
    if (!nearest || std::fabs(thing.distance - distance) < std::fabs(nearest->distance - distance)) nearest = &thing;
  }
  if (!nearest) return "";
  // The text starts with a space because it is appended to a reason; snprintf cuts a long name to
  // fit the buffer.
  char text[160];
  std::snprintf(text, sizeof text, " near %s \"%s\" at %.1f m, %.1f m to the right", nearest->kind.c_str(),
                nearest->name.c_str(), nearest->distance, nearest->side);
  return text;
}

// The window open over the run, if any, that is not a tutorial stage (those the bot reads).
Window* OtherWindow() {
  WindowController* windows = WindowController::instance();
  Window* top = windows ? windows->Top() : nullptr;
  // Only the top window is looked at, so a dialog beneath a tutorial stage goes unnoticed until
  // the stage has closed.
  return top && !dynamic_cast<TutorialStage*>(top) ? top : nullptr;
}

}  // namespace

// Ordered JSON keeps the keys in the order written here. Rounding makes the line shorter than the
// result it came from: 12.34 m is written as 12.3, and wall time keeps three decimals.
nlohmann::ordered_json AutoplayResult::ToJson() const {
  nlohmann::ordered_json line;
  line["level"] = level;
  line["shown"] = shown;
  line["kind"] = kind;
  line["name"] = name;
  line["result"] = outcome;
  // A finished level has no place or reason to tell, so these two keys are left out and FromJson
  // falls back to 0 and an empty string for them.
  if (!finished) {
    line["where"] = std::round(where * 10.0f) / 10.0f;
    line["why"] = why;
  }
  line["score"] = score;
  line["max"] = maxLevel;
  line["top"] = top;
  line["stars"] = stars;
  line["frames"] = frames;
  line["wallTime"] = std::round(wallSeconds * 1000.0) / 1000.0;
  return line;
}

// The keys read with at() must be present. The finished flag is not a key of its own but follows
// from the result text, so the two cannot disagree after reading.
AutoplayResult AutoplayResult::FromJson(const nlohmann::json& line) {
  AutoplayResult result;
  result.level = line.at("level").get<int>();
  result.shown = line.at("shown").get<int>();
  result.kind = line.at("kind").get<std::string>();
  result.name = line.at("name").get<std::string>();
  result.outcome = line.at("result").get<std::string>();
  result.finished = result.outcome == "finished";
  result.where = line.value("where", 0.0f);
  result.why = line.value("why", std::string());
  result.score = line.at("score").get<int>();
  result.maxLevel = line.at("max").get<int>();
  result.top = line.at("top").get<int>();
  result.stars = line.at("stars").get<int>();
  result.frames = line.at("frames").get<int>();
  result.wallSeconds = line.at("wallTime").get<double>();
  return result;
}

// Starts a game of its own. Ownership of the folder is noted only when the bot chose it, so a
// folder named by the caller survives the destructor.
AutoplayBot::AutoplayBot(AutoplayOptions options) : options_(std::move(options)) {
  if (options_.dataDir.empty()) {
    options_.dataDir = FreshFolder();
    ownsDataDir_ = true;
  }
  AppOptions appOptions;
  appOptions.dataDir = options_.dataDir;
  appOptions.seed = options_.seed;
  ownApp_ = std::make_unique<GameApp>(appOptions);
  std::string error;
  if (!ownApp_->Boot(&error)) throw std::runtime_error("cannot start the engine: " + error);
  // Input state is shared by the whole process, so keys or touches left over from an earlier game
  // are dropped before this one is played.
  Input::Reset();
  app_ = ownApp_.get();
  ownHands_ = std::make_unique<EngineHands>(*app_);
  hands_ = ownHands_.get();
  UseCatalogue();
}

// The app and the hands are borrowed and must outlive the bot. ownApp_ stays null, which is how
// the destructor knows to leave the running game alone.
AutoplayBot::AutoplayBot(GameApp& app, BotHands& hands, AutoplayOptions options)
    : options_(std::move(options)), app_(&app), hands_(&hands) {
  UseCatalogue();
}

// Puts the chosen catalogue in place of the scene's own by providing it under the scene's path, so
// the scene file needs no change. This has to happen before the scene is loaded. An empty option,
// or one equal to the scene's path, changes nothing.
void AutoplayBot::UseCatalogue() {
  cataloguePath_ = SceneCatalogue();
  if (options_.catalogue.empty() || options_.catalogue == cataloguePath_) return;
  std::string error;
  auto catalogue = AssetDatabase::Load<LevelDescription>(options_.catalogue, &error);
  if (!catalogue) throw std::runtime_error("cannot read the catalogue: " + error);
  AssetDatabase::Provide(cataloguePath_, catalogue);
}

// Order matters: the hands work on the app and go first, the scene's objects go while their engine
// still exists, and the folder goes once the game that uses it is gone. Removal errors are
// swallowed because a destructor must not throw.
AutoplayBot::~AutoplayBot() {
  if (!ownApp_) return;
  ownHands_.reset();
  ownApp_->engine().DestroySceneObjects();
  ownApp_.reset();
  Input::Reset();
  if (ownsDataDir_) {
    std::error_code ignored;
    std::filesystem::remove_all(options_.dataDir, ignored);
  }
}

// Loads by the scene's path, so a catalogue put in place by UseCatalogue is the one asked. One
// that cannot be loaded offers no hard levels.
bool AutoplayBot::HasHardLevel(int level) const {
  auto catalogue = AssetDatabase::Load<LevelDescription>(cataloguePath_);
  return catalogue && catalogue->IsHard(level);
}

AutoplayResult AutoplayBot::Play(int level, bool hard) {
  const auto started = std::chrono::steady_clock::now();
  AutoplayResult result;
  result.level = level;
  // Raw level 4 is shown as 5, and the hard level with key 4 as 1005.
  result.shown = hard ? level + 1001 : level + 1;
  result.outcome = "error";
  if (hard) result.kind = "hard";
  std::string error;
  if (!Prepare(level, hard, &error)) {
    result.why = error;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
  }
  AutoplayResult played = PlayCurrent();
  played.level = level;
  played.shown = result.shown;
  // Replaces the time PlayCurrent measured, so that preparing and loading the level count as well.
  played.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return played;
}

AutoplayResult AutoplayBot::PlayCurrent(int stopAfterFrames) {
  const auto started = std::chrono::steady_clock::now();
  AutoplayResult result;
  result.outcome = "error";
  std::string error;
  LevelManager* manager = LevelManager::instance.Get();
  if (manager) {
    // The reverse of the numbering in Play: a hard level shown as 1005 has key 4.
    result.level = manager->levelData.IsHardLevel ? manager->levelData.LevelVisibleNumber - 1001 : manager->level;
    result.shown = manager->levelData.LevelVisibleNumber;
    if (manager->levelData.IsHardLevel) result.kind = "hard";
  }
  // The manager is fetched again once the menu is passed, since frames have run in between. Run
  // uses its road and player without checking, so both must be there by now.
  if (!PressPlay(&error)) {
    result.why = error;
  } else if (manager = LevelManager::instance.Get(); !manager || !manager->road || !manager->player) {
    result.why = "the game scene did not start a level";
  } else {
    Run(*manager, result, stopAfterFrames);
  }
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

// Makes the game scene open on the wanted level from its start. Returns false with the reason in
// error when the level does not exist or the scene cannot be loaded.
bool AutoplayBot::Prepare(int level, bool hard, std::string* error) {
  if (GameContext* context = GameContext::instance()) {
    // A checkpoint or a hard level left from the run before would otherwise carry over into this
    // one.
    context->checkpoint.reset();
    context->ExitHardLevel();
  }
  if (hard) {
    if (!HasHardLevel(level)) {
      *error = "the catalogue offers no hard level after raw level " + std::to_string(level);
      return false;
    }
    // The hard level is chosen through the context, which the first load of the scene makes.
    if (!GameContext::instance()) {
      if (!app_->LoadScene("game", error)) return false;
      hands_->Step(1);
    }
    GameContext* context = GameContext::instance();
    if (!context) {
      *error = "the game scene has no game context";
      return false;
    }
    // Unlocked as the rewarded advert of the hard-level dialog would.
    context->HardLevelProgression().Data().SetLevelUnlocked(level);
    context->HardLevelProgression().Save();
    context->SetHardLevel(level);
  } else {
    // A normal level is chosen through the saved progress alone, so the save must come before the
    // scene load below. The last open level is only raised: asking for level 3 with 10 open leaves
    // it at 10.
    ProgressLoader<Progression> progress(Progression::Fresh());
    progress.Data().currentLevel = level;
    progress.Data().lastOpenLevel = std::max(progress.Data().lastOpenLevel, level);
    progress.Save();
  }
  if (!app_->LoadScene("game", error)) return false;
  hands_->Step(1);
  return true;
}

// Returns true once the tap is made, even if the button never woke within the wait, so a caller
// that depends on the effect checks for it, as PressPlay does with the menu. A button with no
// width on the screen counts as missing.
bool AutoplayBot::TapButton(Transform& root, std::string_view name, std::string* error) {
  Transform* found = FindByName(root, name);
  auto* rect = found ? found->gameObject().GetComponent<RectTransform>() : nullptr;
  auto* button = found ? found->gameObject().GetComponent<Button>() : nullptr;
  if (!rect || !button || rect->screenRect().size().x <= 0.0f) {
    *error = "\"" + root.gameObject().name() + "\" has no " + std::string(name) + " button on the screen";
    return false;
  }
  // Buttons wake a moment after their window opens; a player waits for them.
  for (int frame = 0; frame < kButtonWaitFrames && !button->IsInteractable(); ++frame) hands_->Step(1);
  hands_->Tap(rect->screenRect().center());
  return true;
}

void AutoplayBot::WatchAdvert() {
  for (int frame = 0; frame < kAdvertWaitFrames && AdsSdk::Showing(); ++frame) {
    // Watched to its end (a rewarded advert closed early pays nothing), then closed as a
    // player closes it; a scripted advert closes by itself.
    if (AdsSdk::Showing()->Remaining() <= 0.0f) {
      // The close button is looked up anew on each pass, and only under the overlay's advert, so
      // that no other object named Close gets the tap. The break leaves just this search; the
      // outer loop steps on until the advert is gone or the wait runs out.
      for (Transform* root : app_->engine().roots()) {
        Transform* advert = root->gameObject().name() == "AdsOverlay" ? FindByName(*root, "Advert") : nullptr;
        Transform* close = advert ? FindByName(*advert, "Close") : nullptr;
        auto* rect = close ? close->gameObject().GetComponent<RectTransform>() : nullptr;
        auto* button = close ? close->gameObject().GetComponent<Button>() : nullptr;
        if (rect && button && button->IsInteractable()) {
          hands_->Tap(rect->screenRect().center());
          break;
        }
      }
    }
    hands_->Step(1);
  }
}

// False means there was no dialog and no frame was spent. Run relies on that to go on to its other
// choices in the same pass.
bool AutoplayBot::AcceptConsent(std::string* error) {
  auto* consent = app_->engine().FindObjectOfType<PrivacyPolicy>();
  if (!consent || !consent->gameObject().activeInHierarchy()) return false;
  if (!TapButton(consent->transform(), "Accept", error)) throw std::runtime_error(*error);
  for (int frame = 0; frame < kReactionFrames && consent->gameObject().activeInHierarchy(); ++frame) hands_->Step(1);
  return true;
}

bool AutoplayBot::PressPlay(std::string* error) {
  auto* menu = app_->engine().FindObjectOfType<MainMenu>();
  if (!menu || !menu->gameObject().activeInHierarchy()) return true;  // a continue starts at once
  // A player looks at the menu for a moment; a fresh install asks for consent over it first,
  // and an advert shown on the way here plays out first (it takes every press meanwhile).
  hands_->Step(kMenuLookFrames);
  WatchAdvert();
  // TapButton has already written the reason into error when this throws, so returning false is
  // enough.
  try {
    AcceptConsent(error);
  } catch (const std::runtime_error&) {
    return false;
  }
  if (!TapButton(menu->transform(), "Play", error)) return false;
  // The interface reads the release with the next frame's input.
  for (int frame = 0; frame < kReactionFrames && menu->gameObject().activeInHierarchy(); ++frame) hands_->Step(1);
  // The tap alone proves nothing; a menu that is still open means the press was not taken.
  if (menu->gameObject().activeInHierarchy()) {
    *error = "the main menu's play button did not start the run";
    return false;
  }
  return true;
}

void AutoplayBot::Run(LevelManager& manager, AutoplayResult& result, int stopAfterFrames) {
  Engine& engine = app_->engine();
  Player& player = *manager.player;
  // Null for an ordinary road. Tutorials are played by taps on their hints, the others by a held
  // finger, and the checks of this pointer below keep the two apart.
  auto* tutorial = dynamic_cast<TutorialLevel*>(manager.road.Get());
  LevelReport report;
  // The order decides: a hard level is "hard" whatever its index. With 20 levels in the catalogue,
  // raw level 19 is hand-made and raw level 20 is generated.
  if (manager.levelData.IsHardLevel) report.kind = "hard";
  else if (tutorial || manager.level < 1) report.kind = "tutorial";
  else if (manager.levels && manager.level < manager.levels->levelsCount()) report.kind = "hand-made";
  else report.kind = "generated";
  LevelProbe::Read(engine, *manager.road, manager.generator.Get(), report);
  result.kind = report.kind;
  result.name = manager.road->gameObject().name();
  result.maxLevel = manager.road->maxLevel;
  // A generated road is built up to its target, whatever the level's own top says.
  result.top = report.kind == "generated" ? std::min(LevelProbe::GeneratedTarget(manager.level), kHighestCube) : result.maxLevel;

  std::vector<const VertexPath*> paths;
  for (const Ref<PathCreator>& piece : manager.road->path) paths.push_back(&piece->path());
  // The pieces joined in order form one road, so the player's position can be turned into metres
  // from its start, the measure the plan and the report use.
  PathCombiner road(paths);
  RoadPlan plan(report);

  const float width = static_cast<float>(Input::screenWidth());
  const float fingerY = static_cast<float>(Input::screenHeight()) * kFingerHeight;
  // Split 0 is the left padding and 1 the right: with a width of 1000 and a padding of 100, a
  // split of 0.5 lands at 500. The max keeps the travel from turning negative on a very narrow
  // screen.
  auto fingerAt = [&](float split) {
    return glm::vec2(player.padding + split * std::max(width - 2.0f * player.padding, 0.0f), fingerY);
  };
  if (!tutorial) hands_->Pointer(BotHands::Phase::Down, fingerAt(0.0f));

  const long long firstFrame = engine.time().frameCount;
  // Game seconds count as 60 frames each, so 300 seconds give 18000 frames. The run ends at
  // whichever limit is nearer, this one or the caller's.
  const long long stuckFrame = firstFrame + static_cast<long long>(options_.maxSeconds) * 60;
  const long long lastFrame = stopAfterFrames > 0 ? std::min(stuckFrame, firstFrame + stopAfterFrames) : stuckFrame;
  // Marks leave out whatever happened before the run, such as an earlier level's win. The starting
  // log mark is kept apart because the other moves on with every pass.
  std::size_t events = AnalyticsSdk::Mark();
  std::size_t log = Log::Mark();
  const std::size_t startLog = log;
  const TutorialStage* handledStage = nullptr;
  const Window* handledWindow = nullptr;
  // Some passes step many frames, for instance to read a hint, so a run can end somewhat past its
  // last frame.
  while (engine.time().frameCount < lastFrame && !engine.quitRequested()) {
    result.where = road.GetNearDistance(player.transform().position());
    if (tutorial && tutorial->stage && tutorial->stage.Get() != handledStage) {
      // Read the hint, then do what it asks: "next" where it shows, else tap the road. A stage
      // may close by itself meanwhile, and one tap is all a stage gets.
      handledStage = tutorial->stage.Get();
      hands_->Step(kHintFrames);
      // The stage may have closed or changed during the wait, and a tap would then hit something
      // else.
      if (tutorial->stage.Get() == handledStage) {
        Transform* next = tutorial->nextButton ? FindByName(tutorial->nextButton->transform(), "Next") : nullptr;
        auto* rect = next && next->gameObject().activeInHierarchy() ? next->gameObject().GetComponent<RectTransform>() : nullptr;
        hands_->Tap(rect ? rect->screenRect().center() : Input::State().screenSize * 0.5f);
      }
    } else if (std::string refused; AcceptConsent(&refused)) {
      // The consent dialog can come up over the run when the advert network starts late.
    } else if (Window* window = OtherWindow(); window && window != handledWindow) {
      // Something stands over the run (a rating request, a dialog): close it as a player
      // would, with the back key, and note it.
      handledWindow = window;
      hands_->Step(kHintFrames);
      hands_->Key("escape");
      hands_->Step(2);
    } else if (!tutorial) {
      // The finger is placed anew every frame from where the player is and how fast it moves, so
      // the plan can react to what lies ahead.
      hands_->Pointer(BotHands::Phase::Move, fingerAt(plan.Split(result.where, player.PlayerSpeed())));
      hands_->Step(1);
    } else {
      hands_->Step(1);
    }
    bool ended = false;
    for (const AnalyticsEvent& event : AnalyticsSdk::Since(events)) {
      if (event.name != "level_finish") continue;
      const auto* outcome = Param(event, "result");
      const auto* size = Param(event, "cube_size");
      // Only a win ends the run here. The type is tested first because std::get throws on a
      // parameter of another type.
      if (!outcome || std::get_if<std::string>(outcome) == nullptr || std::get<std::string>(*outcome) != "win") continue;
      result.finished = true;
      result.outcome = "finished";
      result.score = size && std::holds_alternative<int>(*size) ? std::get<int>(*size) : 0;
      result.stars = WinMenu::CalculateStars(result.score, result.maxLevel);
      ended = true;
    }
    events = AnalyticsSdk::Mark();
    // A win seen in the same pass takes precedence over a lost line.
    if (!ended && Log::Contains(kLost, log)) {
      result.outcome = "lost";
      // A missing cube counts as level 1 and so never looks knocked out. Levels 3 and 0 with the
      // third cube missing give 0, a knock; levels 3, 2 and 1 give 1, a fall.
      const int lowest = std::min({player.center ? player.center->level : 1, player.left ? player.left->level : 1,
                                   player.right ? player.right->level : 1});
      result.score = player.GetActualLevel();
      result.why = (lowest <= 0 ? "a cube was knocked to level 0" : "a cube fell off the road") +
                   NearestThing(report, result.where);
      ended = true;
    }
    log = Log::Mark();
    if (ended) break;
  }
  // The outcome is still "error" when the loop ended on a frame limit. With 300 seconds and a stop
  // after 600 frames, ending near frame 600 is "stopped", while reaching frame 18000 is "stuck".
  if (result.outcome == "error" && engine.time().frameCount < stuckFrame && !engine.quitRequested()) {
    result.outcome = "stopped";
    result.score = player.GetActualLevel();
    result.why = "stopped after " + std::to_string(stopAfterFrames) + " frames";
  } else if (result.outcome == "error") {
    result.outcome = "stuck";
    result.score = player.GetActualLevel();
    result.why = "no finish after " + std::to_string(options_.maxSeconds) + " s of play";
  }
  // Matches the press made before the loop, so that no finger is left down for whatever is played
  // next.
  if (!tutorial) hands_->Pointer(BotHands::Phase::Up, fingerAt(0.0f));
  hands_->Step(1);
  if (options_.verbose && !result.finished) {
    std::cerr << "level " << result.level << (manager.levelData.IsHardLevel ? " (hard)" : "") << ", the game's log:\n";
    for (const LogLine& line : Log::Since(startLog)) std::cerr << (line.level == LogLevel::Error ? "  error: " : "  ") << line.text << "\n";
  }
  result.frames = static_cast<int>(engine.time().frameCount - firstFrame);
}

}  // namespace tr
