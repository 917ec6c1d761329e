#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/engine.h"

namespace tr {
class DesktopWindow;
class RenderSystem;
}

namespace tr {

struct AppOptions {
  std::filesystem::path assets;   // empty: the source tree's assets/
  std::filesystem::path dataDir;  // empty: the per-user data folder
  std::uint32_t seed = 1;
  float frameStep = 1.0f / 60.0f;  // headless: every frame advances by exactly this
  // A real window with sound, or (headless) a hidden GL context so frames can be saved as PNG.
  enum class Display { None, Window, Offscreen } display = Display::None;
};

// Registers every type that assets may name.
void RegisterGameTypes();

// The game as the launcher, the driver and the scenario tests run it: one engine with its
// systems, the asset and data folders set, the build list read.
class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();
  Engine& engine() { return engine_; }
  const AppOptions& options() const { return options_; }

  // Registers types, opens the display, installs the systems and reads the build list.
  bool Boot(std::string* error);
  // A scene by build index ("0") or by name ("smoke").
  bool LoadScene(const std::string& scene, std::string* error);
  // Headless: fixed frame steps. With a window: real frame time until the player quits.
  void RunFrames(int frames);
  // `afterFrame` is told the number of each frame once it is on the screen.
  void RunWindow(const std::function<void(int frame)>& afterFrame = {});
  // Writes the last finished frame; needs a window or an offscreen display.
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error);
  DesktopWindow* window() const { return window_.get(); }

  static std::filesystem::path DefaultAssets();
  static std::filesystem::path DefaultDataDir();

 private:
  bool OpenDisplay(std::string* error);

  AppOptions options_;
  std::unique_ptr<DesktopWindow> window_;  // outlives the engine: GL objects die first
  Engine engine_;
  RenderSystem* render_ = nullptr;
};

}  // namespace tr
