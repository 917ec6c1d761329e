/*
 * Translates input states to and from the recording's JSON and reads whole recordings back. One
 * function lists the fields that differ between two states and another applies such a list, so
 * both must know the same field names. Parsing goes line by line: the first non-blank line must be
 * the header, and the rest fill a sparse map of frames, with the last frame number and the end
 * flag carried from line to line. The first bad line rejects the whole recording with a reason.
 */
#include "app/driver/input_recording.h"

#include <fstream>

#include "app/driver/json_line.h"
#include "platform/core/json_field_reader.h"

namespace tr {

using nlohmann::json;

namespace {

json Vec(glm::vec2 v) { return {v.x, v.y}; }
json Vec(glm::vec4 v) { return {v.x, v.y, v.z, v.w}; }
json Keys(const std::set<std::string, std::less<>>& keys) { return json(std::vector<std::string>(keys.begin(), keys.end())); }

// The array must have exactly N numbers. On failure `out` may be partly filled, so callers use it
// only after true.
template <int N> bool ReadFloats(const json& node, float* out) {
  if (!node.is_array() || node.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    if (!node[i].is_number()) return false;
    out[i] = node[i].get<float>();
  }
  return true;
}

// The list replaces the whole set: {"a", "b"} followed by ["b"] leaves {"b"}. A failure can leave
// `out` half filled, which is why the caller passes a working copy.
bool ReadKeys(const json& node, std::set<std::string, std::less<>>& out) {
  if (!node.is_array()) return false;
  out.clear();
  for (const json& key : node) {
    if (!key.is_string()) return false;
    out.insert(key.get<std::string>());
  }
  return true;
}

// Returns false in every case, so a check can report and leave in one statement; a null `error` is
// allowed.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

}  // namespace

// Held keys, the held pointer and its position carry over, since they last until something changes
// them.
InputState NextFrameBaseline(const InputState& state) {
  InputState next = state;
  next.pointerDown = false;
  next.pointerUp = false;
  next.keysDown.clear();
  return next;
}

// Equal states give an empty object, which the recorder takes as nothing to write. A field added
// here needs a branch in ApplyInputChange too, or the replay refuses it as unknown.
json DiffInputState(const InputState& before, const InputState& after) {
  json change = json::object();
  if (before.pointerDown != after.pointerDown) change["pointerDown"] = after.pointerDown;
  if (before.pointerHeld != after.pointerHeld) change["pointerHeld"] = after.pointerHeld;
  if (before.pointerUp != after.pointerUp) change["pointerUp"] = after.pointerUp;
  if (before.pointerPosition != after.pointerPosition) change["pointer"] = Vec(after.pointerPosition);
  if (before.touchCount != after.touchCount) change["touchCount"] = after.touchCount;
  if (before.screenSize != after.screenSize) change["screen"] = Vec(after.screenSize);
  if (before.safeArea != after.safeArea) change["safeArea"] = Vec(after.safeArea);
  if (before.keysDown != after.keysDown) change["keysDown"] = Keys(after.keysDown);
  if (before.keysHeld != after.keysHeld) change["keysHeld"] = Keys(after.keysHeld);
  return change;
}

bool ApplyInputChange(const json& change, InputState& state, std::string* error) {
  if (!change.is_object()) return Fail(error, "input changes must be an object");
  // Changes go to a copy that replaces `state` only after every field has passed, so a bad value
  // leaves the caller's state as it was.
  InputState next = state;
  for (auto it = change.begin(); it != change.end(); ++it) {
    const std::string& key = it.key();
    const json& value = it.value();
    float f[4];
    bool ok = true;
    if (key == "pointerDown" || key == "pointerHeld" || key == "pointerUp") {
      ok = value.is_boolean();
      // The conditional yields the field itself, not its value, so one assignment serves all three
      // flags.
      if (ok) (key == "pointerDown" ? next.pointerDown : key == "pointerHeld" ? next.pointerHeld : next.pointerUp) = value.get<bool>();
    } else if (key == "pointer" || key == "screen") {
      ok = ReadFloats<2>(value, f);
      if (ok) (key == "pointer" ? next.pointerPosition : next.screenSize) = {f[0], f[1]};
    } else if (key == "safeArea") {
      ok = ReadFloats<4>(value, f);
      if (ok) next.safeArea = {f[0], f[1], f[2], f[3]};
    } else if (key == "touchCount") {
      auto count = IntegerIn(value, 0, 10);
      ok = count.has_value();
      if (ok) next.touchCount = static_cast<int>(*count);
    } else if (key == "keysDown" || key == "keysHeld") {
      ok = ReadKeys(value, key == "keysDown" ? next.keysDown : next.keysHeld);
    } else {
      return Fail(error, "unknown input field \"" + key + "\"");
    }
    if (!ok) return Fail(error, "bad value for input field \"" + key + "\"");
  }
  state = std::move(next);
  return true;
}

std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "Cannot open the recording " + file.string();
    return std::nullopt;
  }
  auto recording = Parse(in, error);
  if (!recording && error) *error = file.string() + ": " + *error;
  return recording;
}

namespace {

bool ParseHeader(const json& line, InputRecording& out, std::string* error) {
  auto format = line.is_object() ? line.find("format") : line.end();
  if (!line.is_object() || format == line.end() || *format != "twinroad-input") return Fail(error, "not an input recording");
  if (!line.contains("version") || line["version"] != InputRecording::kVersion)
    return Fail(error, "unsupported recording version");
  const json& seed = line.value("seed", json(1));
  const json& scene = line.value("scene", json(""));
  // A header without a frame step keeps the struct's default of 1/60.
  const json& step = line.value("frameStep", json(out.frameStep));
  if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > UINT32_MAX || !scene.is_string() || !step.is_number() ||
      step.get<double>() <= 0.0)
    return Fail(error, "bad header values");
  out.seed = seed.get<std::uint32_t>();
  out.scene = scene.get<std::string>();
  out.frameStep = step.get<float>();
  // Without this field the string stays empty, and RunReplayMode then leaves the ads settings
  // alone.
  const json& ads = line.value("ads", json(""));
  if (!ads.is_string()) return Fail(error, "bad header values");
  out.ads = ads.get<std::string>();
  out.initial = line.value("initial", json::object());
  // The starting state is applied to a throwaway state just to check it, so bad fields show up at
  // load and not during the replay.
  InputState scratch;
  return ApplyInputChange(out.initial, scratch, error);
}

bool ReadFrameNumber(const json& node, int last, int* frame, std::string* error) {
  auto number = IntegerIn(node, 1, InputRecording::kMaxFrames);
  if (!number) return Fail(error, "a frame number must be an integer from 1 to " + std::to_string(InputRecording::kMaxFrames));
  *frame = static_cast<int>(*number);
  // An equal number passes, because "before" 30 and "frame" 30 both belong to frame 30.
  if (*frame < last) return Fail(error, "frame numbers must not go back");
  return true;
}

bool ParseEntry(const json& line, InputRecording& out, int& lastFrame, bool& ended, std::string* error) {
  if (!line.is_object()) return Fail(error, "expected a JSON object");
  if (ended) return Fail(error, "lines after the end");
  int frame = 0;
  if (line.contains("end")) {
    if (!ReadFrameNumber(line["end"], lastFrame, &frame, error)) return false;
    // Quiet frames have no line of their own: if the last change is in frame 12 and the end says
    // 600, the replay still has 600 frames.
    out.frameCount = frame;
    ended = true;
    return true;
  }
  if (line.contains("before")) {
    if (!ReadFrameNumber(line["before"], lastFrame, &frame, error)) return false;
    if (!line.contains("command") || !line["command"].is_object()) return Fail(error, "a command must be an object");
    // Several commands may come before one frame; they are kept in file order.
    out.frames[frame].commandsBefore.push_back(line["command"]);
    lastFrame = frame;
    // A command before frame 30 shows only that 29 frames have run, so it raises the count to 29
    // at most.
    out.frameCount = std::max(out.frameCount, frame - 1);
    return true;
  }
  if (!line.contains("frame") || !ReadFrameNumber(line["frame"], lastFrame, &frame, error)) {
    // An empty reason means the line had none of the three fields; otherwise ReadFrameNumber has
    // given its own.
    if (error && error->empty()) *error = "expected \"frame\", \"before\" or \"end\"";
    return false;
  }
  InputRecording::Frame& entry = out.frames[frame];
  // Commands may already have created this entry, so its presence alone does not mean a repeated
  // frame; an input or frame time does.
  if (entry.input || entry.unscaledDelta) return Fail(error, "frame " + std::to_string(frame) + " twice");
  if (line.contains("dt")) {
    if (!line["dt"].is_number() || line["dt"].get<double>() < 0.0) return Fail(error, "\"dt\" must be a number >= 0");
    entry.unscaledDelta = line["dt"].get<float>();
  }
  if (line.contains("input")) {
    // Checked against a scratch state; the JSON itself is stored, since the real state is known
    // only as frames play in order.
    InputState scratch;
    if (!ApplyInputChange(line["input"], scratch, error)) return false;
    entry.input = line["input"];
  }
  lastFrame = frame;
  out.frameCount = std::max(out.frameCount, frame);
  return true;
}

}  // namespace

std::optional<InputRecording> InputRecording::Parse(std::istream& in, std::string* error) {
  InputRecording recording;
  std::string text;
  int lineNumber = 0;
  // Starts at 1, the lowest frame number allowed, so the first entry cannot fail the order check.
  int lastFrame = 1;
  bool ended = false;
  bool haveHeader = false;
  std::string why;
  for (LineRead read; (read = ReadBoundedLine(in, text)) != LineRead::End;) {
    ++lineNumber;
    // Blank lines are skipped but still counted, which keeps the line number in errors true to the
    // file.
    if (read == LineRead::Line && text.empty()) continue;
    std::optional<json> line;
    if (read == LineRead::TooLong)
      why = "the line is longer than " + std::to_string(kMaxJsonLineBytes) + " bytes";
    else
      line = ParseJsonLine(text, &why);
    // A line that was too long or did not parse leaves `line` empty, and `why` already holds the
    // reason.
    bool ok = line && (haveHeader ? ParseEntry(*line, recording, lastFrame, ended, &why) : ParseHeader(*line, recording, &why));
    haveHeader = true;
    if (!ok) {
      if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
      return std::nullopt;
    }
  }
  // Reached with no lines or only blank ones. A missing end line is accepted, with the frame count
  // taken from the entries read.
  if (!haveHeader) {
    if (error) *error = "empty recording";
    return std::nullopt;
  }
  return recording;
}

}  // namespace tr
