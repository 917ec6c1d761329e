/*
 * Reads the process's memory from the system and judges whether a series of samples, added one by
 * one, stayed level. The last warm-up sample is the baseline and the peak after it decides; the
 * fitted slope is only reported.
 */
#include "soak_meter.h"

#include <algorithm>
#include <fstream>

#include <malloc.h>
#include <unistd.h>

namespace tr {

long SoakMeter::ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  // The second field of statm counts resident pages: with 4096-byte pages, 1000 of them give 4000
  // KB.
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long SoakMeter::HeapKb() {
#if defined(__GLIBC__)
  return static_cast<long>(::mallinfo2().uordblks / 1024);
#else
  return 0;
#endif
}

bool SoakMeter::Flat() const {
  // At least 51 samples are needed, which also keeps max_element off an empty range.
  if (samples_.size() <= static_cast<std::size_t>(kWarmUpLevels)) return false;  // too short to tell
  const long warm = samples_[kWarmUpLevels - 1];
  const long peak = *std::max_element(samples_.begin() + kWarmUpLevels, samples_.end());
  // With warm at 200000 the allowance is 10000, so a peak of 210000 passes and 210001 does not.
  return peak - warm <= static_cast<long>(warm * kAllowance);
}

nlohmann::ordered_json SoakMeter::ToJson() const {
  nlohmann::ordered_json line;
  line["soak"] = true;
  line["levels"] = samples_.size();
  if (samples_.size() <= static_cast<std::size_t>(kWarmUpLevels)) {
    line["flat"] = false;
    line["why"] = "fewer levels than the warm-up";
    return line;
  }
  const long warm = samples_[kWarmUpLevels - 1];
  const long peak = *std::max_element(samples_.begin() + kWarmUpLevels, samples_.end());
  // The trend after the warm-up, in kilobytes a level.
  double n = 0, sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
  for (std::size_t i = kWarmUpLevels; i < samples_.size(); ++i) {
    const double x = static_cast<double>(i);
    const double y = static_cast<double>(samples_[i]);
    n += 1;
    sumX += x;
    sumY += y;
    sumXY += x * y;
    sumXX += x * x;
  }
  const double spread = n * sumXX - sumX * sumX;
  // A single sample after the warm-up has no spread, so its slope is given as 0 instead of
  // dividing by zero.
  const double slope = spread > 0 ? (n * sumXY - sumX * sumY) / spread : 0.0;
  line["firstKb"] = samples_.front();
  line["warmKb"] = warm;
  line["peakKb"] = peak;
  line["lastKb"] = samples_.back();
  line["growthKb"] = peak - warm;
  line["allowedKb"] = static_cast<long>(warm * kAllowance);
  line["kbPerLevel"] = static_cast<double>(static_cast<long>(slope * 100.0)) / 100.0;
  line["flat"] = Flat();
  return line;
}

}  // namespace tr
