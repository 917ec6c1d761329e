// The autoplay bot: plays levels headless in the game scene, one JSON line per level.
//   autoplay N                 raw level N (0 is the tutorial)
//   autoplay N --hard          the hard level offered after raw level N
//   autoplay --from A --to B   raw levels A to B, each hard level right after the level it follows
//   autoplay --summarize FILE  the summary of result lines written before (the proof's shards)
//   autoplay --session --data-dir D   the game from its boot scene under the automation driver,
//                              with the bot at hand (the "autoplay" command); see docs/autoplay.md
// A summary line closes a range; the exit status is 0 only when every level was finished.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <optional>

#include "autoplay_bot.h"
#include "autoplay_session.h"
#include "autoplay_summary.h"
#include "soak_meter.h"
#include "platform/core/log.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/file_system.h"

namespace {

int Summarize(const std::string& file) {
  std::ifstream in(file);
  tr::AutoplaySummary summary;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    try {
      const nlohmann::json parsed = nlohmann::json::parse(line);
      if (parsed.value("summary", false)) continue;
      summary.Add(tr::AutoplayResult::FromJson(parsed));
    } catch (const nlohmann::json::exception& e) {
      std::cerr << file << ":" << number << ": not a result line: " << e.what() << "\n";
      return 2;
    }
  }
  std::cout << summary.ToJson().dump() << std::endl;
  return summary.AllFinished() ? 0 : 1;
}

// The game as a player starts it, from the boot scene, answering driver lines on standard input.
int RunSession(const std::string& dataDir, const std::string& ads, std::uint32_t seed, bool offscreen) {
  std::string error;
  auto adverts = tr::AdsNetworkSettings::Parse(ads, &error);
  if (!adverts) {
    std::cerr << error << "\n";
    return 2;
  }
  tr::AdsSdk::Configure(*adverts);
  tr::AdsSdk::Seed(seed);
  tr::AppOptions options;
  options.dataDir = dataDir;
  options.seed = seed;
  if (offscreen) options.display = tr::AppOptions::Display::Offscreen;
  if (!tr::FileSystem::CreateDirectories(options.dataDir)) {
    std::cerr << "Cannot create the data folder " << dataDir << "\n";
    return 1;
  }
  auto lock = tr::DataFolderLock::Acquire(options.dataDir, &error);
  if (!lock) {
    std::cerr << error << "\n";
    return 1;
  }
  tr::Log::SetConsoleEnabled(false);  // standard output carries the answers
  tr::GameApp app(options);
  if (!app.Boot(&error) || !app.LoadScene("0", &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  try {
    tr::AutoplaySession session(app);
    return session.Run(std::cin, std::cout);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Twinroad autoplay: the bot plays levels headless"};
  std::optional<int> level;
  std::optional<int> from;
  std::optional<int> to;
  bool hard = false;
  bool noHard = false;
  tr::AutoplayOptions options;
  std::string dataDir;
  std::string summarize;
  cli.add_option("N", level, "raw level index (0 is the tutorial), or a hard level's key with --hard")->check(CLI::NonNegativeNumber);
  cli.add_option("--from", from, "first raw level of a range")->check(CLI::NonNegativeNumber);
  cli.add_option("--to", to, "last raw level of a range")->check(CLI::NonNegativeNumber);
  cli.add_flag("--hard", hard, "with N: the hard level offered after raw level N");
  cli.add_flag("--no-hard", noHard, "with a range: leave the hard levels out");
  cli.add_option("--catalogue", options.catalogue, "level catalogue under assets/ played in place of the game scene's own (\"\": its own)")->capture_default_str();
  cli.add_flag("--verbose", options.verbose, "the game's log of every level not finished, on standard error");
  cli.add_option("--max-seconds", options.maxSeconds, "game seconds before a level counts as stuck")->capture_default_str()->check(CLI::PositiveNumber);
  cli.add_option("--data-dir", dataDir, "folder for records and preferences (default: a fresh temporary one)");
  cli.add_option("--summarize", summarize, "a file of result lines: print their summary instead of playing")->check(CLI::ExistingFile);
  bool soak = false;
  cli.add_flag("--soak", soak, "with a range: each result line also gives the process's resident memory after the level (rssKb), and a soak line ends the run; the exit status is 0 only when every level was finished and memory stayed flat");
  bool session = false;
  std::string ads;
  cli.add_flag("--session", session, "the game from its boot scene under the automation driver, with an \"autoplay\" command");
  cli.add_option("--ads", ads, "with --session: the local ads network, e.g. latency=0.1,consent=applies");
  bool offscreen = false;
  cli.add_flag("--offscreen", offscreen, "with --session: frames are drawn to a hidden GL context, for the screenshot command (needs a display)");
  CLI11_PARSE(cli, argc, argv);
  if (!summarize.empty()) return Summarize(summarize);
  if (session) {
    if (dataDir.empty()) {
      std::cerr << "--session needs a --data-dir\n";
      return 2;
    }
    return RunSession(dataDir, ads, options.seed, offscreen);
  }
  if (level.has_value() == (from.has_value() || to.has_value()) || from.has_value() != to.has_value()) {
    std::cerr << "give either a level N or both --from and --to\n";
    return 2;
  }
  if (from && *from > *to) {
    std::cerr << "--from must not be above --to\n";
    return 2;
  }
  options.dataDir = dataDir;

  tr::Log::SetConsoleEnabled(false);  // standard output carries the results
  try {
    tr::AutoplayBot bot(options);
    tr::AutoplaySummary summary;
    tr::SoakMeter meter;
    auto play = [&](int raw, bool asHard) {
      tr::AutoplayResult result = bot.Play(raw, asHard);
      summary.Add(result);
      nlohmann::ordered_json line = result.ToJson();
      if (soak) {
        line["rssKb"] = tr::SoakMeter::ResidentKb();
        line["heapKb"] = tr::SoakMeter::HeapKb();
        meter.Add(line["rssKb"].get<long>());
      }
      std::cout << line.dump() << std::endl;
    };
    if (level) {
      play(*level, hard);
      return summary.AllFinished() ? 0 : 1;
    }
    for (int raw = *from; raw <= *to; ++raw) {
      play(raw, false);
      if (!noHard && bot.HasHardLevel(raw)) play(raw, true);
    }
    std::cout << summary.ToJson().dump() << std::endl;
    if (soak) {
      std::cout << meter.ToJson().dump() << std::endl;
      if (!meter.Flat()) return 1;
    }
    return summary.AllFinished() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
