// Save and load of a Progression with 500 level results. The flush to disk (fsync of the
// file and its folder) is measured on its own: Save = SaveNoFlush + Flush.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "../../tests/persistence/crafted_streams.h"
#include "persistence/progress_loader.h"
#include "platform/storage/file_system.h"

namespace tr {
namespace {

Progression Sample() {
  Progression p;
  p.currentLevel = 499;
  p.lastOpenLevel = 500;
  for (int i = 0; i < 500; ++i) p.records[i] = {i % 30, i % 30 + 2};
  return p;
}

struct Folder {
  Folder() {
    path = std::filesystem::temp_directory_path() / ("twinroad-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path / "Data");
    FileSystem::SetDataFolder(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

void BM_EncodeProgression500(benchmark::State& state) {
  Progression p = Sample();
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    RecordFormat<Progression>::Write(p, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EncodeProgression500)->Unit(benchmark::kMicrosecond);

// What Save does, without the fsync: encode, write the temporary file, rename it over the old.
void BM_SaveNoFlushProgression500(benchmark::State& state) {
  Folder folder;
  Progression p = Sample();
  auto path = folder.path / "Data" / "SaveProgression.dat";
  auto temp = folder.path / "Data" / "SaveProgression.dat.tmp";
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    RecordFormat<Progression>::Write(p, bytes);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
  }
}
BENCHMARK(BM_SaveNoFlushProgression500)->Unit(benchmark::kMicrosecond);

// The loader's Save as the game calls it, flush to disk included.
void BM_SaveProgression500(benchmark::State& state) {
  Folder folder;
  ProgressLoader<Progression> loader(Sample());
  for (auto _ : state) loader.Save();
}
BENCHMARK(BM_SaveProgression500)->Unit(benchmark::kMicrosecond);

// The flush alone: fsync of a file of the record's size and of its folder.
void BM_FlushProgression500(benchmark::State& state) {
  Folder folder;
  std::vector<std::uint8_t> bytes;
  RecordFormat<Progression>::Write(Sample(), bytes);
  auto path = folder.path / "Data" / "flush.dat";
  for (auto _ : state) {
    state.PauseTiming();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    int dir = ::open((folder.path / "Data").c_str(), O_RDONLY | O_DIRECTORY);
    state.ResumeTiming();
    ::fsync(fd);
    ::fsync(dir);
    state.PauseTiming();
    ::close(fd);
    ::close(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FlushProgression500)->Unit(benchmark::kMicrosecond);

void BM_DecodeProgression500(benchmark::State& state) {
  std::vector<std::uint8_t> bytes;
  RecordFormat<Progression>::Write(Sample(), bytes);
  for (auto _ : state) benchmark::DoNotOptimize(RecordFormat<Progression>::Read(bytes));
}
BENCHMARK(BM_DecodeProgression500)->Unit(benchmark::kMicrosecond);

// The loader's construction as the game does it: read the file and decode it.
void BM_LoadProgression500(benchmark::State& state) {
  Folder folder;
  ProgressLoader<Progression>(Sample()).Save();
  for (auto _ : state) {
    ProgressLoader<Progression> loader{Progression{}};
    benchmark::DoNotOptimize(loader.Data().records.size());
  }
}
BENCHMARK(BM_LoadProgression500)->Unit(benchmark::kMicrosecond);

// Reads that other writers' files may make long: 100,000 event keys, and 100,000 results whose
// pairs and results each carry a class record of their own. Both must stay linear (< 50 ms).
void BM_DecodeEventData100k(benchmark::State& state) {
  EventData event;
  for (int i = 0; i < 100000; ++i) event.parameters.emplace_back("key" + std::to_string(i), i);
  std::vector<std::uint8_t> bytes;
  RecordFormat<EventData>::Write(event, bytes);
  for (auto _ : state) benchmark::DoNotOptimize(RecordFormat<EventData>::Read(bytes));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeEventData100k)->Unit(benchmark::kMillisecond);

void BM_DecodeProgressionClassPerResult100k(benchmark::State& state) {
  std::vector<std::uint8_t> bytes = test::ProgressionWithAClassPerResult(100000);
  for (auto _ : state) benchmark::DoNotOptimize(RecordFormat<Progression>::Read(bytes));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeProgressionClassPerResult100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tr
