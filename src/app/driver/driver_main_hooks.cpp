/*
 * Runs the game under the JSON command driver, records its input, or replays a recording. Driver
 * mode and plain recording install the recorder through one helper, which puts the app's seed,
 * frame step and ads settings in the header. Replay reads those values back and sets them before
 * it builds and boots its own app.
 */
#include "app/driver/driver_main_hooks.h"

#include <ostream>

#include "app/driver/input_recorder.h"
#include "app/driver/input_replayer.h"
#include "app/game_app.h"
#include "platform/core/log.h"
#include "platform/sdk/ads_sdk.h"

namespace tr {

namespace {

InputRecorder* AddRecorder(GameApp& app, const std::filesystem::path& file, const std::string& scene, std::string* error) {
  InputRecorder::Info info{app.options().seed, scene, app.options().frameStep, AdsSdk::Settings().ToString()};
  auto recorder = InputRecorder::Open(app.engine(), file, info, error);
  // The engine takes ownership, so callers hold a plain pointer they must not delete; null means
  // nothing was added.
  return recorder ? app.engine().AddSystem(std::move(recorder)) : nullptr;
}

}  // namespace

int RunDriverMode(GameApp& app, std::istream& in, std::ostream& out, const DriverModeOptions& options) {
  Log::SetConsoleEnabled(false);
  Driver driver(app, !options.windowed);
  if (options.screenshot) driver.SetScreenshotHook(options.screenshot);
  if (!options.recordFile.empty()) {
    std::string error;
    // Added after the driver is built, because the recorder has to follow the systems that feed
    // input. On failure the reason goes out in the shape of a driver answer and no command is
    // read.
    InputRecorder* recorder = AddRecorder(app, options.recordFile, options.scene, &error);
    if (!recorder) {
      out << Driver::Json{{"ok", false}, {"error", error}}.dump() << '\n' << std::flush;
      return 1;
    }
    driver.SetCommandObserver([recorder](const nlohmann::json& command) { recorder->RecordCommand(command); });
  }
  return driver.Run(in, out);
}

bool StartRecording(GameApp& app, const std::filesystem::path& file, const std::string& scene, std::string* error) {
  return AddRecorder(app, file, scene, error) != nullptr;
}

int RunReplayMode(const AppOptions& options, const std::filesystem::path& file, std::ostream& err) {
  std::string error;
  auto recording = InputRecording::Load(file, &error);
  if (!recording) {
    err << error << "\n";
    return 1;
  }
  // The adverts play out as they did: the network gets the recorded settings and seed.
  if (!recording->ads.empty()) {
    auto ads = AdsNetworkSettings::Parse(recording->ads, &error);
    if (!ads) {
      err << file.string() << ": " << error << "\n";
      return 1;
    }
    AdsSdk::Configure(*ads);
  }
  // Only the seed and frame step are overridden; the caller's other options stand.
  AppOptions replayOptions = options;
  replayOptions.seed = recording->seed;
  replayOptions.frameStep = recording->frameStep;
  GameApp app(replayOptions);
  if (!app.Boot(&error) || !ReplayRecording(app, *recording, &error)) {
    err << error << "\n";
    return 1;
  }
  Log::Info("Replayed " + std::to_string(recording->frameCount) + " frames of " + file.string());
  return 0;
}

}  // namespace tr
