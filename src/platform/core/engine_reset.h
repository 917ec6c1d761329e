#pragma once
#include <functional>
#include <string>

namespace tr {

// Process-wide state (singletons, static flags, the culture, the service stand-ins) registers
// a reset here. When the last engine of the process goes, every reset runs, so that the next
// engine (a second test, a fresh driver session) starts clean. Registering a name again
// replaces its reset, so a piece may register each time it is first used:
//
//   void GameContext::Awake() {
//     EngineReset::Register("GameContext", [] { instance = nullptr; });
//     ...
//   }
class EngineReset {
 public:
  using Reset = std::function<void()>;
  static void Register(const std::string& name, Reset reset);
  static void Unregister(const std::string& name);
  static bool IsRegistered(const std::string& name);
  // Runs every reset in the order they were first registered; a reset that throws is logged.
  static void RunAll();
};

}  // namespace tr
