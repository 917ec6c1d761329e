#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace tr {

// Resident memory level by level through a long run of levels in one process. Memory is "flat"
// when, after the warm-up levels (caches filling, the allocator finding its size), it never
// rises more than the allowance above where it stood at the end of the warm-up.
class SoakMeter {
 public:
  static constexpr int kWarmUpLevels = 50;
  static constexpr double kAllowance = 0.05;  // of the memory at the end of the warm-up

  // Resident memory of this process in kilobytes; 0 where the system does not tell.
  static long ResidentKb();
  // Heap bytes in use (the allocator's count, in kilobytes): tells growth from fragmentation.
  static long HeapKb();

  void Add(long residentKb) { samples_.push_back(residentKb); }
  bool Flat() const;
  // {"soak": true, "levels", "firstKb", "warmKb" (after the warm-up), "peakKb" (after it),
  //  "lastKb", "growthKb" (peak - warm), "allowedKb", "kbPerLevel" (least squares after the
  //  warm-up), "flat"}
  nlohmann::ordered_json ToJson() const;

 private:
  std::vector<long> samples_;
};

}  // namespace tr
