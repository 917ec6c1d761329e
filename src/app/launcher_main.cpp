// The game's launcher: the desktop game in a window, the headless runtime, the automation
// driver, and recording and replaying a run's input.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/driver/driver_main_hooks.h"
#include "app/game_app.h"
#include "platform/core/log.h"

// Boot and scene errors go to standard error with exit code 1, as standard output may be carrying
// the driver's answers.
int main(int argc, char** argv) {
  CLI::App cli{"Twinroad: split, merge and run."};
  bool headless = false;
  bool driver = false;
  bool windowed = false;
  std::string scene = "0";
  int frames = 600;
  std::uint32_t seed = 1;
  std::string dataDir;
  std::string assets;
  std::string recordFile;
  std::string replayFile;
  bool offscreen = false;
  std::string screenshotFile;
  int screenshotFrame = 1;
  cli.add_flag("--headless", headless, "Run without a window, sound or real input");
  cli.add_flag("--driver", driver, "Answer JSON commands on standard input, one per line (headless)");
  cli.add_flag("--windowed", windowed, "With --driver: drive the game in a window");
  cli.add_option("--scene", scene, "Scene to start: build index or name")->capture_default_str();
  cli.add_option("--frames", frames, "Headless: frames to run (1/60 s each)")->capture_default_str()->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", seed, "Seed of the global random source")->capture_default_str();
  cli.add_option("--data-dir", dataDir, "Folder for records and preferences");
  cli.add_option("--assets", assets, "Folder of the game's assets");
  cli.add_option("--record", recordFile, "Record the run's input to FILE");
  cli.add_option("--replay", replayFile, "Replay a recorded run headless, frame for frame");
  cli.add_flag("--offscreen", offscreen, "Headless with a hidden GL context, so frames can be saved (needs a display)");
  cli.add_option("--screenshot", screenshotFile, "Headless: write frame --at-frame as a PNG to FILE");
  cli.add_option("--at-frame", screenshotFrame, "Frame to save with --screenshot")->capture_default_str()->check(CLI::PositiveNumber);
  // Returns from main on a bad option or --help, so no app is built in either case.
  CLI11_PARSE(cli, argc, argv);

  tr::AppOptions options;
  options.seed = seed;
  options.dataDir = dataDir;
  options.assets = assets;
  // Replay comes before the display choice, so of the other options only the seed, data folder and
  // assets reach it.
  if (!replayFile.empty()) return tr::RunReplayMode(options, replayFile, std::cerr);
  // --headless beats the rest. No flags gives a window, --driver alone runs headless, and --driver
  // with --windowed opens a window.
  bool windowedRun = !headless && (!driver || windowed);
  // Outside a window, --screenshot alone is enough to ask for the offscreen display, because a
  // frame needs a GL context to be saved.
  if (windowedRun)
    options.display = tr::AppOptions::Display::Window;
  else if (offscreen || !screenshotFile.empty())
    options.display = tr::AppOptions::Display::Offscreen;

  // Done before the app is built, so boot and scene messages can't mix with the answers.
  if (driver) tr::Log::SetConsoleEnabled(false);  // standard output carries the answers
  tr::GameApp app(options);
  std::string error;
  if (!app.Boot(&error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (!app.LoadScene(scene, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  // The driver takes over the whole run: it is handed the record file itself and returns the exit
  // code, so the frame count and screenshot steps below don't apply to it.
  if (driver) {
    auto screenshot = [&app](const std::string& path, std::string* why) { return app.SaveScreenshot(path, why); };
    return tr::RunDriverMode(app, std::cin, std::cout, {recordFile, scene, windowedRun, screenshot});
  }
  // Starts after the scene has loaded and before the first frame is run below, so the recording
  // misses none of those frames.
  if (!recordFile.empty() && !tr::StartRecording(app, recordFile, scene, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (windowedRun) {
    app.RunWindow();
    return 0;
  }
  // The run stops at the wanted frame to save it, and the remaining frames follow afterwards.
  if (!screenshotFile.empty()) {
    app.RunFrames(screenshotFrame);
    if (!app.SaveScreenshot(screenshotFile, &error)) {
      std::cerr << error << "\n";
      return 1;
    }
    tr::Log::Info("Saved frame " + std::to_string(screenshotFrame) + " to " + screenshotFile);
  }
  int done = screenshotFile.empty() ? 0 : screenshotFrame;
  // The screenshot frames count towards --frames. With --frames 600 and --at-frame 100, 500 more
  // run here; with --frames 50 and --at-frame 100, none do and the log reports 100.
  if (frames > done) app.RunFrames(frames - done);
  tr::Log::Info("Ran " + std::to_string(std::max(frames, done)) + " frames of scene \"" + app.engine().scenes().activeScene().name + "\"");
  return 0;
}
