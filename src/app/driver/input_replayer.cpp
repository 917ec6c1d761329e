/*
 * Plays a recording through the engine. ReplayRecording sets the starting input, loads the scene
 * and drives the frames, while the InputReplayer it installs feeds each frame's input changes when
 * the engine polls. The two count frames separately, so PollInput must run exactly once per
 * Engine::Frame for them to agree.
 */
#include "app/driver/input_replayer.h"

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/game_app.h"
#include "platform/core/log.h"

namespace tr {

void InputReplayer::PollInput() {
  ++frame_;
  // Must come before the changes, which were recorded against a state with its one-frame flags
  // cleared.
  Input::BeginFrame();
  auto it = recording_.frames.find(frame_);
  if (it == recording_.frames.end() || !it->second.input) return;
  std::string error;
  // Checked when the recording was read, so this cannot fail here.
  ApplyInputChange(*it->second.input, Input::State(), &error);
}

namespace {

bool RunCommands(Driver& driver, const InputRecording::Frame& frame, std::string* error) {
  for (const nlohmann::json& command : frame.commandsBefore) {
    nlohmann::json answer = nlohmann::json::parse(driver.Handle(command.dump()));
    // An answer without "ok" counts as a failure.
    if (answer.value("ok", false)) continue;
    if (error) *error = "the recorded command " + command.dump() + " failed: " + answer.value("error", "");
    return false;
  }
  return true;
}

}  // namespace

bool ReplayRecording(GameApp& app, const InputRecording& recording, std::string* error) {
  Input::Reset();
  ApplyInputChange(recording.initial, Input::State(), error);
  if (!recording.scene.empty() && !app.LoadScene(recording.scene, error)) return false;
  Driver driver(app);
  app.engine().AddSystem(std::make_unique<InputReplayer>(recording));
  // A recorded delta stays in force until the next one: with "dt" 0.02 on frame 12 and none on 13,
  // both run at 0.02.
  float delta = recording.frameStep;
  // Goes one past the last frame so that commands recorded after it still run; the check below
  // then stops before another frame.
  for (int frame = 1; frame <= recording.frameCount + 1; ++frame) {
    auto it = recording.frames.find(frame);
    if (it != recording.frames.end()) {
      if (!RunCommands(driver, it->second, error)) return false;
      if (it->second.unscaledDelta) delta = *it->second.unscaledDelta;
    }
    if (frame > recording.frameCount || app.engine().quitRequested()) break;
    app.engine().Frame(delta);
  }
  return true;
}

}  // namespace tr
