#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "autoplay_bot.h"
#include "bot_hands.h"

namespace tr {

class GameApp;

// The automation driver with the bot at hand: every driver command, plus
//   {"cmd": "autoplay"}                 the bot plays the level on the screen to its end
//   {"cmd": "autoplay", "frames": 600}  ... for that many frames only ("stopped")
//   {"cmd": "level"}                    which level the scene holds
// The bot's finger and frames go through the driver's own commands, so a QA script drives a
// whole game, levels played by the bot included, from one process it can kill.
class AutoplaySession {
 public:
  explicit AutoplaySession(GameApp& app);
  ~AutoplaySession();

  std::string Handle(const std::string& line);
  // Answers lines until "quit", the game quitting or the end of input. Returns the exit code.
  int Run(std::istream& in, std::ostream& out);

 private:
  nlohmann::ordered_json Autoplay(const nlohmann::json& command);
  nlohmann::ordered_json Level() const;

  GameApp& app_;
  Driver driver_;
  DriverHands hands_;
  std::unique_ptr<AutoplayBot> bot_;
};

}  // namespace tr
