// The game's launcher: the desktop game in a window, the headless runtime, the automation
// driver, and recording and replaying a run's input.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/driver/driver_main_hooks.h"
#include "app/game_app.h"
#include "platform/core/log.h"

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
  CLI11_PARSE(cli, argc, argv);

  tr::AppOptions options;
  options.seed = seed;
  options.dataDir = dataDir;
  options.assets = assets;
  if (!replayFile.empty()) return tr::RunReplayMode(options, replayFile, std::cerr);

  if (driver) tr::Log::SetConsoleEnabled(false);  // standard output carries the answers
  tr::GameApp app(options);
  std::string error;
  if (!app.Boot(&error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (!headless && !driver) {
    std::cerr << "The windowed front end is not part of this build yet; run with --headless or --driver.\n";
    return 2;
  }
  if (!app.LoadScene(scene, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (driver) return tr::RunDriverMode(app, std::cin, std::cout, {recordFile, scene, windowed, {}});
  if (!recordFile.empty() && !tr::StartRecording(app, recordFile, scene, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  app.RunFrames(frames);
  tr::Log::Info("Ran " + std::to_string(frames) + " frames of scene \"" + app.engine().scenes().activeScene().name + "\"");
  return 0;
}
