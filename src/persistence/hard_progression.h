#pragma once
#include <set>

#include "persistence/progression.h"

namespace tr {

// Progress of the hard levels, keyed by the raw index of the level they follow.
class HardProgression : public Progression {
 public:
  // Fresh: the levels seeded like any fresh Progression, nothing unlocked.
  HardProgression() = default;
  static HardProgression Fresh() { return HardProgression(); }

  bool IsLevelOpen(int rawLevel) const { return unlockedLevels.contains(rawLevel); }
  void SetLevelUnlocked(int rawLevel) { unlockedLevels.insert(rawLevel); }

  std::set<int> unlockedLevels;

  bool operator==(const HardProgression&) const = default;

 private:
  explicit HardProgression(Unseeded) : Progression(Unseeded{}) {}
  friend struct RecordFormat<HardProgression>;
};

}  // namespace tr
