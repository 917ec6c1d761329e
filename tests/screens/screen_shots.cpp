// Remakes the pictures of the game's screens (docs/screens): for each entry of a list, a fresh
// game in a hidden GL context of the asked size, a scene, optional templates placed in it, a
// few automation-driver commands, then one PNG. The list is JSON so that new screens are one
// entry each:
//   [{"name": "main_menu", "scene": "game", "add": [{"template": "templates/ui/hud.json",
//     "parent": "Canvas"}], "commands": [{"cmd": "step", "frames": 30}]}]
// "files" names empty files to put in the game's data folder first (["developer.txt"]).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/game_app.h"
#include "platform/backends/desktop/desktop_window.h"
#include "platform/core/asset_database.h"
#include "platform/core/log.h"
#include "platform/core/template.h"
#include "platform/input/input.h"
#include "platform/render/gl/gl_renderer.h"

namespace tr {
namespace {

struct Size {
  int width = 1080;
  int height = 1920;
};

bool Place(GameApp& app, const nlohmann::json& add, std::string* error) {
  std::string path = add.value("template", "");
  auto tmpl = AssetDatabase::LoadTemplate(path, error);
  if (!tmpl || !tmpl->root()) return false;
  std::string parentPath = add.value("parent", "");
  GameObject* parent = parentPath.empty() ? nullptr : app.engine().Find(parentPath);
  if (!parentPath.empty() && !parent) {
    *error = "no object \"" + parentPath + "\" to place " + path + " under";
    return false;
  }
  app.engine().Instantiate(*tmpl->root(), parent ? &parent->transform() : nullptr);
  return true;
}

// One picture; false with the reason on the first thing that goes wrong.
bool Shoot(const nlohmann::json& entry, const std::filesystem::path& out, Size size, std::string* error) {
  std::random_device rd;
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("twinroad-shots-" + std::to_string(rd()) + std::to_string(rd()));
  // Files the game looks for in its data folder ("developer.txt" for the service menu), by
  // plain name only.
  std::filesystem::create_directories(data);
  for (const auto& file : entry.value("files", nlohmann::json::array())) {
    const std::string name = file.is_string() ? file.get<std::string>() : "";
    if (name.empty() || std::filesystem::path(name).filename() != name || name == "." || name == "..") {
      *error = "\"files\" takes plain file names, not " + file.dump();
      std::error_code ec;
      std::filesystem::remove_all(data, ec);
      return false;
    }
    std::ofstream(data / name) << "";
  }
  AppOptions options;
  options.dataDir = data;
  options.display = AppOptions::Display::Offscreen;
  bool ok = false;
  {
    GameApp app(options);
    if (app.Boot(error)) {
      app.window()->renderer().SetScreenSize({size.width, size.height});
      Input::SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
      std::string scene = entry.value("scene", "game");
      ok = scene.ends_with(".json") ? app.engine().scenes().LoadScenePathNow(scene, error) : app.LoadScene(scene, error);
      for (const auto& add : entry.value("add", nlohmann::json::array()))
        if (ok) ok = Place(app, add, error);
      Driver driver(app);
      driver.SetScreenshotHook([&app](const std::string& file, std::string* why) { return app.SaveScreenshot(file, why); });
      nlohmann::json commands = entry.value("commands", nlohmann::json::array());
      commands.push_back({{"cmd", "step"}, {"frames", 2}});
      commands.push_back({{"cmd", "screenshot"}, {"path", (out / (entry.value("name", "screen") + ".png")).string()}});
      for (const auto& command : commands) {
        if (!ok) break;
        auto answer = nlohmann::json::parse(driver.Handle(command.dump()));
        if (!answer.value("ok", false)) {
          *error = command.dump() + ": " + answer.value("error", std::string("failed"));
          ok = false;
        }
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return ok;
}

}  // namespace
}  // namespace tr

int main(int argc, char** argv) {
  CLI::App cli{"Remakes the screenshots of the game's screens"};
  std::string list = std::string(TWINROAD_SOURCE_DIR) + "/docs/screens/screens.json";
  std::string out = std::string(TWINROAD_SOURCE_DIR) + "/docs/screens";
  std::string only;
  tr::Size size;
  cli.add_option("--list", list, "The list of screens (JSON)")->capture_default_str();
  cli.add_option("--out", out, "Folder for the pictures")->capture_default_str();
  cli.add_option("--only", only, "Only the screen of this name");
  cli.add_option("--width", size.width, "Picture width in pixels")->capture_default_str();
  cli.add_option("--height", size.height, "Picture height in pixels")->capture_default_str();
  CLI11_PARSE(cli, argc, argv);

  std::ifstream in(list);
  nlohmann::json entries = nlohmann::json::parse(in, nullptr, false);
  if (!entries.is_array()) {
    std::cerr << list << ": expected a list of screens\n";
    return 1;
  }
  std::filesystem::create_directories(out);
  tr::Log::SetConsoleEnabled(false);
  int failures = 0;
  for (const auto& entry : entries) {
    std::string name = entry.value("name", "screen");
    if (!only.empty() && name != only) continue;
    std::string error;
    if (tr::Shoot(entry, out, size, &error)) {
      std::cout << out << "/" << name << ".png\n";
    } else {
      std::cerr << name << ": " << error << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
