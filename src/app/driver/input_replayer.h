#pragma once
#include <string>

#include "app/driver/input_recording.h"
#include "platform/core/engine_system.h"

namespace tr {

class GameApp;

// Feeds a recording's input into tr::Input as each frame polls input, frame for frame.
class InputReplayer final : public EngineSystem {
 public:
  explicit InputReplayer(const InputRecording& recording) : recording_(recording) {}
  void PollInput() override;
  int frame() const { return frame_; }

 private:
  InputRecording recording_;
  int frame_ = 0;
};

// Replays a whole recording headless on a booted app (booted with the recording's seed):
// loads its scene, then runs every recorded frame with its recorded frame time, running
// the recorded driver commands between frames. False with a reason when the scene or a
// command fails.
bool ReplayRecording(GameApp& app, const InputRecording& recording, std::string* error);

}  // namespace tr
