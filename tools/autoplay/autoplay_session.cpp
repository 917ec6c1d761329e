/*
 * Answers a session of JSON lines, one reply for each line read. The commands "autoplay" and
 * "level" are handled here and everything else goes to the driver, whose game and hands the bot
 * shares, so a client can mix its own steps with the bot's play. Exceptions from these two
 * commands become refusals, and the session goes on.
 */
#include "autoplay_session.h"

#include <iostream>
#include <optional>
#include <stdexcept>

#include "app/driver/json_line.h"
#include "app/game_app.h"
#include "level_flow/level_manager.h"
#include "platform/input/input.h"

namespace tr {

namespace {

nlohmann::ordered_json Refusal(const std::string& why) { return {{"ok", false}, {"error", why}}; }

}  // namespace

// Each member is built on the one before: the hands on the driver, the bot on the hands.
AutoplaySession::AutoplaySession(GameApp& app) : app_(app), driver_(app), hands_(driver_) {
  // The driver's screenshot command, where frames are drawn (--offscreen).
  if (app_.options().display != AppOptions::Display::None)
    driver_.SetScreenshotHook([this](const std::string& path, std::string* why) { return app_.SaveScreenshot(path, why); });
  AutoplayOptions options;
  options.catalogue = "";  // the game's own levels, as a player meets them
  bot_ = std::make_unique<AutoplayBot>(app_, hands_, options);
}

AutoplaySession::~AutoplaySession() = default;

// The driver gets the raw line and not the parsed command, so it words its own answer to a
// malformed one.
std::string AutoplaySession::Handle(const std::string& line) {
  std::string why;
  const std::optional<nlohmann::json> command = ParseJsonLine(line, &why);
  // Anything but the session's own commands, bad lines included, is the driver's to answer.
  if (!command || !command->is_object() || !command->contains("cmd") || !(*command)["cmd"].is_string())
    return driver_.Handle(line);
  const std::string name = (*command)["cmd"];
  try {
    if (name == "autoplay") return Autoplay(*command).dump();
    if (name == "level") return Level().dump();
  } catch (const std::exception& e) {
    return Refusal(e.what()).dump();
  }
  return driver_.Handle(line);
}

nlohmann::ordered_json AutoplaySession::Autoplay(const nlohmann::json& command) {
  int frames = 0;
  if (command.contains("frames")) {
    // The type is checked first, then the range in 64 bits, so that a huge number is refused
    // before the conversion to int could change it. Without "frames" the 0 stands, which plays to
    // the level's end.
    if (!command["frames"].is_number_integer() || command["frames"].get<long long>() < 1 ||
        command["frames"].get<long long>() > 1000000)
      return Refusal("\"frames\" must be a whole number from 1 to 1000000");
    frames = command["frames"].get<int>();
  }
  const AutoplayResult result = bot_->PlayCurrent(frames);
  // "ok" tells that the command ran; a lost level is still ok, with the loss in the result.
  return {{"ok", true}, {"result", result.ToJson()}};
}

nlohmann::ordered_json AutoplaySession::Level() const {
  const glm::vec2 screen = Input::State().screenSize;
  const LevelManager* manager = LevelManager::instance.Get();
  // Without a level manager the level is null, but the screen size is still given.
  if (!manager) return {{"ok", true}, {"level", nullptr}, {"screen", {screen.x, screen.y}}};
  return {{"ok", true},
          {"screen", {screen.x, screen.y}},
          {"level", manager->level},
          {"shown", manager->levelData.LevelVisibleNumber},
          {"hard", manager->levelData.IsHardLevel},
          {"name", manager->levelData.LevelName},
          // A new number after every scene load: the way to tell a reload happened.
          {"id", manager->InstanceId()}};
}

int AutoplaySession::Run(std::istream& in, std::ostream& out) {
  std::string line;
  // An overlong line gets a refusal and the loop reads on; only the end of the input or a quit
  // request ends it. Each reply is flushed by endl, so a client waiting on a pipe sees it at once.
  for (LineRead read; (read = ReadBoundedLine(in, line)) != LineRead::End;) {
    if (read == LineRead::TooLong)
      out << Refusal("the line is longer than " + std::to_string(kMaxJsonLineBytes) + " bytes").dump() << std::endl;
    else
      out << Handle(line) << std::endl;
    // Checked after the reply is written, so the command that asks to quit is answered too.
    if (driver_.quitRequested() || app_.engine().quitRequested()) break;
  }
  return 0;
}

}  // namespace tr
