// The game's launcher: the desktop game in a window, the headless runtime, the automation
// driver, and recording and replaying a run's input.
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>

#include "app/driver/driver_main_hooks.h"
#include "app/game_app.h"
#include "platform/core/log.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/store_review.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/file_system.h"

namespace {

// A fresh seed for each windowed game, so the draws the game leaves to chance differ from run
// to run; the recording keeps it, so a recorded run still replays.
std::uint32_t ClockSeed() {
  // Combines the time since the steady clock's epoch with the wall clock, so the seed does not
  // hang on one of them alone.
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
               std::chrono::system_clock::now().time_since_epoch().count();
  // Folds the high half into the low half, so that the cast to 32 bits does not simply throw the
  // high bits away.
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace

// Settles the process-wide settings, takes the data folder, and then runs one mode: replay,
// driver, window or headless, tested in that order. A malformed --ads text exits with 2 and the
// other failures reported here with 1; replay and driver return their own status.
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
  // The option is kept so that an explicit --seed 1 can be told from the default of 1.
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the global random source (default: 1 headless, the clock in a window)");
  cli.add_option("--data-dir", dataDir, "Folder for records and preferences");
  cli.add_option("--assets", assets, "Folder of the game's assets");
  cli.add_option("--record", recordFile, "Record the run's input to FILE");
  cli.add_option("--replay", replayFile, "Replay a recorded run headless, frame for frame");
  cli.add_flag("--offscreen", offscreen, "Headless with a hidden GL context, so frames can be saved (needs a display)");
  cli.add_option("--screenshot", screenshotFile, "Write frame --at-frame as a PNG to FILE (headless or in a window)");
  cli.add_option("--at-frame", screenshotFrame, "Frame to save with --screenshot")->capture_default_str()->check(CLI::PositiveNumber);
  std::string ads;
  cli.add_option("--ads", ads, "The local ads network, e.g. fill=0.8,latency=1.5,consent=applies (also displayFailure, length, refresh)");
  bool reviewFails = false;
  cli.add_flag("--review-fails", reviewFails, "The store's in-app review fails, so rating opens the store page");
  // This macro returns from main on a parse error, and also after printing the text for --help.
  CLI11_PARSE(cli, argc, argv);
  // Driver mode returns before the screenshot code below, so the option would otherwise be ignored
  // without a word.
  if (driver && !screenshotFile.empty()) {
    std::cerr << "--screenshot does not go with --driver: send the driver a screenshot command\n";
    return 1;
  }

  std::string adsError;
  auto adsSettings = tr::AdsNetworkSettings::Parse(ads, &adsError);
  if (!adsSettings) {
    std::cerr << adsError << "\n";
    return 2;
  }
  // Done before the app exists, so the settings are in place when Boot seeds the ads SDK and
  // installs its network.
  tr::AdsSdk::Configure(*adsSettings);
  if (reviewFails) tr::ReviewManager::SetLaunchOutcome(tr::ReviewErrorCode::Unknown);

  tr::AppOptions options;
  options.seed = seed;
  // Resolved here and not left to GameApp, because the folder is created and locked before an app
  // is built.
  options.dataDir = dataDir.empty() ? tr::GameApp::DefaultDataDir() : std::filesystem::path(dataDir);
  options.assets = assets;
  // --replay and --headless both rule out a window. Otherwise a plain start opens one, --driver
  // alone does not, and --driver --windowed does.
  bool windowedRun = replayFile.empty() && !headless && (!driver || windowed);
  // A driven game keeps the fixed default seed even in a window, so the same commands start from
  // the same seed each time.
  if (windowedRun && !driver && seedOption->count() == 0) options.seed = ClockSeed();

  // One game per data folder, for the life of the process.
  std::string error;
  if (!tr::FileSystem::CreateDirectories(options.dataDir)) {
    std::cerr << "Cannot create the data folder " << options.dataDir.string() << "\n";
    return 1;
  }
  // Held in a local declared before the app, so the lock is released only after the app is
  // destroyed. It covers replay as well.
  auto lock = tr::DataFolderLock::Acquire(options.dataDir, &error);
  if (!lock) {
    std::cerr << error << "\n";
    return 1;
  }

  // Leaves before a display is chosen, so --offscreen and --screenshot have no effect on a replay.
  if (!replayFile.empty()) return tr::RunReplayMode(options, replayFile, std::cerr);
  if (windowedRun)
    options.display = tr::AppOptions::Display::Window;
  else if (offscreen || !screenshotFile.empty())
    options.display = tr::AppOptions::Display::Offscreen;

  if (driver) tr::Log::SetConsoleEnabled(false);  // standard output carries the answers
  tr::GameApp app(options);
  if (!app.Boot(&error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (!app.LoadScene(scene, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (driver) {
    auto screenshot = [&app](const std::string& path, std::string* why) { return app.SaveScreenshot(path, why); };
    // The record file is handed over here, because the StartRecording call below is not reached in
    // driver mode. --frames is not passed on, so it has no effect.
    return tr::RunDriverMode(app, std::cin, std::cout, {recordFile, scene, windowedRun, screenshot});
  }
  // Comes after the scene has loaded and before the first frame runs, so no frame is missed.
  if (!recordFile.empty() && !tr::StartRecording(app, recordFile, scene, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (windowedRun) {
    // --screenshot in a window: the frame --at-frame is saved and the game goes on.
    int status = 0;
    auto saveFrame = [&](int frame) {
      // Frame numbers only rise, so at most one frame matches.
      if (screenshotFile.empty() || frame != screenshotFrame) return;
      if (app.SaveScreenshot(screenshotFile, &error)) {
        tr::Log::Info("Saved frame " + std::to_string(frame) + " to " + screenshotFile);
      } else {
        std::cerr << error << "\n";
        // A failed save does not stop the game; it shows in the exit status once the window
        // closes.
        status = 1;
      }
    };
    app.RunWindow(saveFrame);
    return status;
  }
  if (!screenshotFile.empty()) {
    // Runs exactly up to the wanted frame, since SaveScreenshot writes the last finished one.
    app.RunFrames(screenshotFrame);
    if (!app.SaveScreenshot(screenshotFile, &error)) {
      std::cerr << error << "\n";
      return 1;
    }
    tr::Log::Info("Saved frame " + std::to_string(screenshotFrame) + " to " + screenshotFile);
  }
  int done = screenshotFile.empty() ? 0 : screenshotFrame;
  // The frames run for the screenshot count towards --frames: with --frames 600 --at-frame 100,
  // 100 run before the save and 500 after it. With --frames 50 --at-frame 100, the 100 needed for
  // the picture run and none follow.
  if (frames > done) app.RunFrames(frames - done);
  tr::Log::Info("Ran " + std::to_string(std::max(frames, done)) + " frames of scene \"" + app.engine().scenes().activeScene().name + "\"");
  return 0;
}
