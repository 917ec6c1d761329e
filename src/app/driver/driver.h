#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace tr {

class GameApp;
class GameObject;
class Component;
class DriverInput;

// The automation driver: one JSON command a line in, one JSON answer a line out,
// {"ok": true, ...} or {"ok": false, "error": "..."}. A bad line is answered and the driver
// goes on. The commands are listed in docs/driver.md.
class Driver {
 public:
  using Json = nlohmann::ordered_json;
  // Saves a picture of the last rendered frame to `path`; filled in by the launcher when a
  // renderer runs.
  using ScreenshotHook = std::function<bool(const std::string& path, std::string* error)>;
  // Told of every command that changed the game between frames (for the input recording).
  using CommandObserver = std::function<void(const nlohmann::json& command)>;

  explicit Driver(GameApp& app, bool beginsInputFrame = true);

  std::string Handle(const std::string& line);
  // Answers lines until "quit", the game quitting or the end of input. Returns the exit code.
  int Run(std::istream& in, std::ostream& out);

  void SetScreenshotHook(ScreenshotHook hook) { screenshot_ = std::move(hook); }
  void SetCommandObserver(CommandObserver observer) { observer_ = std::move(observer); }
  bool quitRequested() const { return quit_; }

 private:
  using Handler = Json (Driver::*)(const nlohmann::json&);
  struct Command {
    Handler handler;
    bool changesGame;  // recorded for the replay
  };

  Json Load(const nlohmann::json& c);
  Json Step(const nlohmann::json& c);
  Json Pointer(const nlohmann::json& c);
  Json Key(const nlohmann::json& c);
  Json Tap(const nlohmann::json& c);
  Json Get(const nlohmann::json& c);
  Json Set(const nlohmann::json& c);
  Json Call(const nlohmann::json& c);
  Json List(const nlohmann::json& c);
  Json Mark(const nlohmann::json& c);
  Json LogSince(const nlohmann::json& c);
  Json Analytics(const nlohmann::json& c);
  Json Prefs(const nlohmann::json& c);
  Json Ad(const nlohmann::json& c);
  Json Consent(const nlohmann::json& c);
  Json Screenshot(const nlohmann::json& c);
  Json Pause(const nlohmann::json& c);
  Json ClockCommand(const nlohmann::json& c);
  Json Quit(const nlohmann::json& c);

  Json Dispatch(const nlohmann::json& command);
  GameObject& TargetObject(const nlohmann::json& c);
  Component* FindComponent(GameObject& object, const nlohmann::json& c);
  void RunFrames(int frames);
  Json FrameInfo();

  GameApp& app_;
  DriverInput* input_;
  std::map<std::string, Command, std::less<>> commands_;
  ScreenshotHook screenshot_;
  CommandObserver observer_;
  bool quit_ = false;
};

}  // namespace tr
