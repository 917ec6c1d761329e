/*
 * Samples the input state once per poll and writes what changed, as one JSON line, to the
 * recording. Opening writes a header with the starting state, each poll compares against the state
 * kept from the one before, and finishing writes the frame count. Commands share the same frame
 * counter, which places them between frames.
 */
#include "app/driver/input_recorder.h"

#include "app/driver/input_recording.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace tr {

using nlohmann::json;

std::unique_ptr<InputRecorder> InputRecorder::Open(Engine& engine, const std::filesystem::path& file, const Info& info,
                                                   std::string* error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = "Cannot write the recording " + file.string();
    return nullptr;
  }
  std::unique_ptr<InputRecorder> recorder(new InputRecorder(engine, std::move(out)));
  recorder->WriteLine({{"format", "twinroad-input"},
                       {"version", InputRecording::kVersion},
                       {"seed", info.seed},
                       {"scene", info.scene},
                       {"frameStep", info.frameStep},
                       {"ads", info.ads},
                       {"initial", DiffInputState(InputState{}, recorder->last_)}});
  return recorder;
}

InputRecorder::InputRecorder(Engine& engine, std::ofstream out)
    : engine_(engine), out_(std::move(out)), last_(Input::State()) {}

InputRecorder::~InputRecorder() { Finish(); }

void InputRecorder::WriteLine(const json& line) {
  // After one failed write the later lines are dropped, so the error is logged once.
  if (failed_) return;
  // Flushed a line at a time: a run that crashes still leaves its input for the replay.
  out_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
  if (!out_) {
    failed_ = true;
    Log::Error("[Recorder] cannot write the input recording; recording stopped");
  }
}

void InputRecorder::PollInput() {
  if (finished_) return;
  ++frames_;
  const InputState& now = Input::State();
  json line{{"frame", frames_}};
  float delta = engine_.time().unscaledDeltaTime;
  if (delta != lastDelta_) line["dt"] = delta;
  // A press in frame 5 sets pointerDown; the baseline clears it, so frame 6 with the pointer just
  // held differs in nothing.
  json change = DiffInputState(NextFrameBaseline(last_), now);
  if (!change.empty()) line["input"] = std::move(change);
  // "frame" is always there, so a size of 1 means a quiet frame, which is counted but not written.
  if (line.size() > 1) WriteLine(line);
  lastDelta_ = delta;
  last_ = now;
}

void InputRecorder::RecordCommand(const json& command) {
  // After 29 polled frames a command is written as "before" 30.
  if (!finished_) WriteLine({{"before", frames_ + 1}, {"command", command}});
}

void InputRecorder::Finish() {
  if (finished_) return;
  WriteLine({{"end", frames_}});
  finished_ = true;
}

}  // namespace tr
