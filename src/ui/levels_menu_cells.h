#pragma once
#include <vector>

namespace tr {

class HardProgression;
class LevelDescription;
class Progression;

// One cell of the levels menu's grid, in display order.
struct LevelsMenuCell {
  enum class Kind { Normal, Hard, Next };

  Kind kind = Kind::Normal;
  int key = 0;              // raw level index; for a hard cell the normal level it follows
  bool hasResult = false;   // a stored result gives the cell its stars
  int highscore = 0;
  int maxHighscore = 0;
  bool open = true;         // a hard cell: unlocked when the grid was built

  bool operator==(const LevelsMenuCell&) const = default;
};

// Normal levels are shown up to this raw index, however far the player got.
inline constexpr int kLevelsMenuLastShown = 500;

// Every opened level, each hard level right after the level that leads to it once that level
// was passed, then the locked cell of the next level.
std::vector<LevelsMenuCell> LevelsMenuCells(const Progression& progress, const HardProgression& hard,
                                            const LevelDescription& levels);

}  // namespace tr
