#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/engine.h"

namespace tr {

struct AppOptions {
  std::filesystem::path assets;   // empty: the source tree's assets/
  std::filesystem::path dataDir;  // empty: the per-user data folder
  std::uint32_t seed = 1;
  float frameStep = 1.0f / 60.0f;  // headless: every frame advances by exactly this
};

// Registers every type that assets may name.
void RegisterGameTypes();

// The game as the launcher, the driver and the scenario tests run it: one engine with its
// systems, the asset and data folders set, the build list read.
class GameApp {
 public:
  explicit GameApp(AppOptions options);
  Engine& engine() { return engine_; }
  const AppOptions& options() const { return options_; }

  bool Boot(std::string* error);
  // A scene by build index ("0") or by name ("smoke").
  bool LoadScene(const std::string& scene, std::string* error);
  void RunFrames(int frames);

  static std::filesystem::path DefaultAssets();
  static std::filesystem::path DefaultDataDir();

 private:
  AppOptions options_;
  Engine engine_;
};

}  // namespace tr
