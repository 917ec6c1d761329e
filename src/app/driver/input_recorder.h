#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine_system.h"
#include "platform/input/input.h"

namespace tr {

class Engine;

// Records a run's input to a file (format in input_recording.h), a line per frame whose input
// or frame time changed. Install it after every system that feeds tr::Input, so that it sees
// the frame's input as the game will.
class InputRecorder final : public EngineSystem {
 public:
  struct Info {
    std::uint32_t seed = 1;
    std::string scene;
    float frameStep = 1.0f / 60.0f;
    std::string ads;
  };

  static std::unique_ptr<InputRecorder> Open(Engine& engine, const std::filesystem::path& file, const Info& info,
                                             std::string* error);
  ~InputRecorder() override;

  void PollInput() override;
  // A driver command that changes the game between frames; the replay runs it at the same place.
  void RecordCommand(const nlohmann::json& command);
  // Writes the end line; the destructor does it too.
  void Finish();
  int frames() const { return frames_; }

 private:
  InputRecorder(Engine& engine, std::ofstream out);
  void WriteLine(const nlohmann::json& line);

  Engine& engine_;
  std::ofstream out_;
  InputState last_;
  float lastDelta_ = -1.0f;
  int frames_ = 0;
  bool finished_ = false;
  bool failed_ = false;
};

}  // namespace tr
