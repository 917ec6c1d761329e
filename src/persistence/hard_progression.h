#pragma once
#include <set>

#include "persistence/progression.h"

namespace tr {

// Progress of the hard levels, keyed by the raw index of the level they follow.
class HardProgression : public Progression {
 public:
  static HardProgression Fresh();

  bool IsLevelOpen(int rawLevel) const { return unlockedLevels.contains(rawLevel); }
  void SetLevelUnlocked(int rawLevel) { unlockedLevels.insert(rawLevel); }

  std::set<int> unlockedLevels;

  bool operator==(const HardProgression&) const = default;
};

}  // namespace tr
