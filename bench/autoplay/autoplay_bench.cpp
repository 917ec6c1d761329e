// How fast the bot plays: a generated level headless at the engine's full speed (no renderer),
// from the scene load to the finish's report, through the bot's finger and the player's input.
#include <chrono>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "autoplay_bot.h"
#include "platform/core/log.h"

namespace tr {
namespace {

// Raw 417 is the proof's longest generated road (67 s of play); raw 100 an ordinary one.
void BM_PlayGeneratedLevel(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  const int raw = static_cast<int>(state.range(0));
  AutoplayOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / ("autoplay_bench_" + std::to_string(raw));
  std::filesystem::remove_all(options.dataDir);
  AutoplayBot bot(options);
  long long frames = 0;
  double gameSeconds = 0;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const AutoplayResult result = bot.Play(raw, false);
    if (!result.finished) {
      state.SkipWithError(("the bot did not finish: " + result.why).c_str());
      break;
    }
    frames += result.frames;
    gameSeconds += result.frames / 60.0;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (frames == 0) return;
  state.counters["fps"] = static_cast<double>(frames) / wall;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  // Wall seconds per 60 s of play, the scene load included: the target is under 0.5.
  state.counters["wall_per_60s"] = wall * 60.0 / gameSeconds;
  std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_PlayGeneratedLevel)->Arg(100)->Arg(417)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace tr
