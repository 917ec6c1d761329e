#pragma once
#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/input.h"

namespace tr {

// A recorded run, one JSON object a line:
//   {"format": "twinroad-input", "version": 1, "seed": 1, "scene": "0", "frameStep": 0.0166,
//    "ads": "fill=1,latency=0.5,...", "initial": {...}}
//   {"frame": 12, "dt": 0.0166, "input": {"pointerDown": true, "pointer": [270, 480], ...}}
//   {"before": 30, "command": {"cmd": "set", ...}}   a driver command run between frames
//   {"end": 600}
// Frames count from 1, the first frame after recording started. "input" holds only what
// changed against the previous frame once its one-frame flags are cleared.
struct InputRecording {
  static constexpr int kVersion = 1;
  // As many frames as one driver step takes: a replay cannot be made to run for ever.
  static constexpr int kMaxFrames = 1000000;

  struct Frame {
    std::optional<float> unscaledDelta;
    std::optional<nlohmann::json> input;
    std::vector<nlohmann::json> commandsBefore;
  };

  std::uint32_t seed = 1;
  std::string scene;  // as the launcher's --scene takes it; empty: none loaded
  float frameStep = 1.0f / 60.0f;
  std::string ads;  // the local ads network's settings (--ads); empty in older recordings
  nlohmann::json initial = nlohmann::json::object();
  std::map<int, Frame> frames;
  int frameCount = 0;

  static std::optional<InputRecording> Load(const std::filesystem::path& file, std::string* error);
  static std::optional<InputRecording> Parse(std::istream& in, std::string* error);
};

// The input fields that differ from `before`, by the names the recording uses.
nlohmann::json DiffInputState(const InputState& before, const InputState& after);
// Applies recorded changes; false (with a reason) on an unknown field or a value of the wrong type.
bool ApplyInputChange(const nlohmann::json& change, InputState& state, std::string* error);
// The state as the next frame starts: the one-frame flags cleared.
InputState NextFrameBaseline(const InputState& state);

}  // namespace tr
