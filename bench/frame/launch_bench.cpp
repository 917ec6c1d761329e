// From starting the game's process to the end of its first frame, headless and in a window:
// each iteration starts this binary again as a child that boots the game as the launcher does
// (fresh data folder, scene 0) and says when its first frame is done.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game_app.h"
#include "platform/core/log.h"

extern char** environ;

namespace tr {
namespace {

constexpr const char* kChildFlag = "--first-frame-child";

// The child: boot, load scene 0, run one frame, tell the parent on `fd`, then leave as a game does.
int RunChild(const char* mode, int fd) {
  Log::SetConsoleEnabled(false);
  AppOptions options;
  options.assets = TWINROAD_ASSET_DIR;
  options.dataDir = std::filesystem::temp_directory_path() / ("launch_bench_" + std::string(mode) + "_" + std::to_string(getpid()));
  options.display = std::strcmp(mode, "windowed") == 0 ? AppOptions::Display::Window : AppOptions::Display::None;
  int status = 0;
  {
    GameApp app(options);
    std::string error;
    if (!app.Boot(&error) || !app.LoadScene("0", &error)) {
      status = 1;
    } else {
      app.RunFrames(1);
    }
    char done = status == 0 ? 'y' : 'n';
    (void)!write(fd, &done, 1);
  }
  std::filesystem::remove_all(options.dataDir);
  return status;
}

void LaunchToFirstFrame(benchmark::State& state, const char* mode) {
  if (std::strcmp(mode, "windowed") == 0 && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  for (auto _ : state) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    std::string fd = std::to_string(pipeFds[1]);
    char* argv[] = {self.data(), const_cast<char*>(kChildFlag), const_cast<char*>(mode), fd.data(), nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the child");
      return;
    }
    close(pipeFds[1]);
    char done = 'n';
    bool told = read(pipeFds[0], &done, 1) == 1;
    auto end = std::chrono::steady_clock::now();
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!told || done != 'y') {
      state.SkipWithError("the child did not finish its first frame");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

void BM_HeadlessLaunchToFirstFrame(benchmark::State& state) { LaunchToFirstFrame(state, "headless"); }
BENCHMARK(BM_HeadlessLaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WindowedLaunchToFirstFrame(benchmark::State& state) { LaunchToFirstFrame(state, "windowed"); }
BENCHMARK(BM_WindowedLaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace tr

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], tr::kChildFlag) == 0) return tr::RunChild(argv[2], std::atoi(argv[3]));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
