#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "bot_hands.h"

namespace tr {

class LevelManager;
class Transform;

// How one level went.
struct AutoplayResult {
  int level = 0;  // raw index, or the hard level's key
  int shown = 0;  // the number the player sees
  std::string kind;  // "tutorial", "hand-made", "generated", "hard"
  std::string name;
  bool finished = false;
  std::string outcome;  // "finished", "lost", "stuck", "error", "stopped"
  float where = 0;      // metres along the road when the run ended
  std::string why;      // for anything but a finish
  int score = 0;        // the cube level the finish reported
  int maxLevel = 0;     // the level's top, against which the win screen counts stars
  int top = 0;          // what the road allows: maxLevel, or a generated level's target
  int stars = 0;
  int frames = 0;
  double wallSeconds = 0;

  nlohmann::ordered_json ToJson() const;
  // Reads back a line that ToJson wrote; throws nlohmann::json::exception on another shape.
  static AutoplayResult FromJson(const nlohmann::json& line);
};

struct AutoplayOptions {
  std::filesystem::path dataDir;  // empty: a fresh folder under the system's temporary folder
  // Played in place of the game scene's own catalogue; empty: the scene's own.
  std::string catalogue = "levels/campaign.json";
  int maxSeconds = 300;  // of game time, before a level counts as stuck
  std::uint32_t seed = 1;
  bool verbose = false;  // the game's log of a level not finished goes to standard error
};

// Plays levels in the game scene headless as a player would: the main menu's play button is
// tapped, and a finger held on the screen swipes the cubes apart and together through the
// player's own input axis, steered by what the level in the scene holds ahead.
class AutoplayBot {
 public:
  // A game of its own, in its own data folder.
  explicit AutoplayBot(AutoplayOptions options = {});
  // Plays in a game that someone else runs (a session through the driver), with their hands.
  AutoplayBot(GameApp& app, BotHands& hands, AutoplayOptions options = {});
  ~AutoplayBot();

  // Plays raw level `level` (a hard level's key when `hard`) once, from its start.
  AutoplayResult Play(int level, bool hard);
  // Plays the level the game scene holds now, from where its player stands, to its end, or
  // for `stopAfterFrames` frames only (then the result is "stopped").
  AutoplayResult PlayCurrent(int stopAfterFrames = 0);
  // Hard levels are offered after these raw levels (the catalogue's).
  bool HasHardLevel(int level) const;

 private:
  void UseCatalogue();
  bool Prepare(int level, bool hard, std::string* error);
  bool PressPlay(std::string* error);
  // Waits out a full-screen advert in the way and closes it once it has run.
  void WatchAdvert();
  // Accepts the consent dialog if it is open (true); throws when it cannot be pressed.
  bool AcceptConsent(std::string* error);
  bool TapButton(Transform& root, std::string_view name, std::string* error);
  void Run(LevelManager& manager, AutoplayResult& result, int stopAfterFrames);

  AutoplayOptions options_;
  bool ownsDataDir_ = false;
  std::string cataloguePath_;
  std::unique_ptr<GameApp> ownApp_;
  std::unique_ptr<BotHands> ownHands_;
  GameApp* app_ = nullptr;
  BotHands* hands_ = nullptr;
};

}  // namespace tr
