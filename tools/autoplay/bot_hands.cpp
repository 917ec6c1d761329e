/*
 * Turns the bot's finger, keys and waiting into either queued engine input or driver command
 * lines. On both routes input is only handed over, and the game sees it when frames run, so a Step
 * has to follow.
 */
#include "bot_hands.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/driver/driver_input.h"
#include "app/game_app.h"

namespace tr {

void BotHands::Tap(glm::vec2 at) {
  Pointer(Phase::Down, at);
  // Without this frame, press and release would be waiting for the same input poll.
  Step(1);
  Pointer(Phase::Up, at);
  Step(1);
}

// The engine takes over the input system; input_ only borrows it and must not outlive it there.
EngineHands::EngineHands(GameApp& app, bool beginsInputFrame)
    : app_(app), input_(app.engine().AddSystem(std::make_unique<DriverInput>(beginsInputFrame))) {}

void EngineHands::Pointer(Phase phase, glm::vec2 at) {
  const InputEvent::Kind kind = phase == Phase::Down ? InputEvent::Kind::PointerPress
                                : phase == Phase::Up ? InputEvent::Kind::PointerRelease
                                                     : InputEvent::Kind::PointerMove;
  input_->Queue({kind, at, ""});
}

void EngineHands::Key(const std::string& key) {
  input_->Queue({InputEvent::Kind::KeyPress, {}, key});
  input_->Queue({InputEvent::Kind::KeyRelease, {}, key}, 1);
}

void EngineHands::Step(int frames) { app_.RunFrames(frames); }

void DriverHands::Pointer(Phase phase, glm::vec2 at) {
  const char* name = phase == Phase::Down ? "down" : phase == Phase::Up ? "up" : "move";
  Send(nlohmann::json{{"cmd", "pointer"}, {"phase", name}, {"x", at.x}, {"y", at.y}}.dump());
}

void DriverHands::Key(const std::string& key) {
  Send(nlohmann::json{{"cmd", "key"}, {"key", key}, {"phase", "press"}}.dump());
}

void DriverHands::Step(int frames) { Send(nlohmann::json{{"cmd", "step"}, {"frames", frames}}.dump()); }

void DriverHands::Send(const std::string& line) {
  const nlohmann::json answer = nlohmann::json::parse(driver_.Handle(line));
  // An answer without "ok" counts as refused. One that is not JSON throws earlier, from parse.
  if (!answer.value("ok", false)) throw std::runtime_error("the driver refused " + line + ": " + answer.value("error", ""));
}

}  // namespace tr
