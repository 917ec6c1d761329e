// libFuzzer target for the record reader: no crash, no hang, and memory bounded by the input.
// A stream that reads as a record must write back to a stream that reads as the same record.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <sanitizer/allocator_interface.h>
#include <span>
#include <vector>

#include "persistence/nrbf_reader.h"
#include "persistence/record_format.h"

namespace {

std::size_t liveBytes = 0;
std::size_t peakBytes = 0;


template <typename T>
void CheckRecord(std::span<const std::uint8_t> input) {
  std::optional<T> record;
  try {
    record.emplace(tr::RecordFormat<T>::Read(input));
  } catch (const tr::nrbf::FormatError&) {
    return;
  }
  std::vector<std::uint8_t> again;
  tr::RecordFormat<T>::Write(*record, again);
  if (!(tr::RecordFormat<T>::Read(again) == *record)) std::abort();
}

}  // namespace

// Counts live heap bytes through the sanitizer's allocation hooks, so that the bound can be checked.
void MallocHook(const volatile void*, std::size_t size) {
  liveBytes += size;
  if (liveBytes > peakBytes) peakBytes = liveBytes;
}
void FreeHook(const volatile void* p) { liveBytes -= __sanitizer_get_allocated_size(const_cast<const void*>(p)); }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __sanitizer_install_malloc_and_free_hooks(MallocHook, FreeHook);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  std::size_t before = liveBytes;
  peakBytes = liveBytes;
  try {
    tr::nrbf::ReadStream(input);
  } catch (const tr::nrbf::FormatError&) {
  }
  // Every record byte may become a value of some tens of bytes, with vector growth on top.
  std::size_t bound = 4096 + 512 * size;
  if (peakBytes - before > bound) {
    std::fprintf(stderr, "reader used %zu bytes for %zu input bytes\n", peakBytes - before, size);
    std::abort();
  }
  CheckRecord<tr::Progression>(input);
  CheckRecord<tr::HardProgression>(input);
  CheckRecord<tr::EventData>(input);
  CheckRecord<tr::SkinShop>(input);
  return 0;
}
