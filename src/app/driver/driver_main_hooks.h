#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/driver/driver.h"
#include "app/game_app.h"

namespace tr {

struct DriverModeOptions {
  std::filesystem::path recordFile;  // empty: no recording
  std::string scene;                 // the scene the launcher loaded before (for the recording)
  bool windowed = false;             // a window backend polls input first and starts the input frame
  Driver::ScreenshotHook screenshot;
};

// --driver: answers JSON commands on `in` until "quit" or the end of input. The log's console
// copy is switched off, since `out` carries the answers; read the log with the "log" command.
int RunDriverMode(GameApp& app, std::istream& in, std::ostream& out, const DriverModeOptions& options = {});

// --record FILE: records the run's input from the next frame on. Install after every system
// that feeds input. False with a reason when the file cannot be written.
bool StartRecording(GameApp& app, const std::filesystem::path& file, const std::string& scene, std::string* error);

// --replay FILE: boots a game with the recording's seed and replays it headless. Returns the
// exit code; errors go to `err`.
int RunReplayMode(const AppOptions& options, const std::filesystem::path& file, std::ostream& err);

}  // namespace tr
