// Levels for designers, QA and the autoplay bot, built headless by the game's own code:
//   twinroad_levels describe N [--hard]       level N as JSON (raw index; a hard level by its key)
//   twinroad_levels map N FILE.png [--hard]   a top-down map of level N
// --catalogue names another level catalogue under assets/.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "app/game_app.h"
#include "level_json.h"
#include "level_map.h"
#include "level_probe.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
  CLI::App app{"Twinroad levels: describe or map any level"};
  app.require_subcommand(1);
  int level = 0;
  bool hard = false;
  std::string file;
  std::string catalogue = tr::LevelProbe::CATALOGUE;
  app.add_option("--catalogue", catalogue, "level catalogue under assets/")->capture_default_str();
  auto* describe = app.add_subcommand("describe", "print level N as JSON");
  describe->add_option("N", level, "raw level index (0 is the tutorial), or a hard level's key with --hard")->required();
  describe->add_flag("--hard", hard, "the hard level offered after raw level N");
  auto* map = app.add_subcommand("map", "draw a top-down map of level N");
  map->add_option("N", level, "raw level index, or a hard level's key with --hard")->required();
  map->add_option("FILE", file, "PNG file to write")->required();
  map->add_flag("--hard", hard, "the hard level offered after raw level N");
  CLI11_PARSE(app, argc, argv);

  tr::Log::SetConsoleEnabled(false);  // standard output carries the JSON
  tr::AppOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / "twinroad_levels";
  tr::GameApp game(options);
  std::string error;
  if (!game.Boot(&error)) {
    std::cerr << "cannot start the engine: " << error << "\n";
    return 1;
  }
  try {
    tr::LevelProbe probe(game.engine(), catalogue);
    tr::LevelReport report = probe.Build(level, hard);
    if (*describe) {
      std::cout << tr::DescribeLevel(report).dump(2) << "\n";
      return 0;
    }
    if (!tr::DrawLevelMap(report, file, &error)) {
      std::cerr << "cannot write " << file << ": " << error << "\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
