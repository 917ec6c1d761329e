/*
 * Lists the cells of the levels menu from the player's progress, the hard progress and the
 * catalogue, without touching any UI.
 */
#include "ui/levels_menu_cells.h"

#include <algorithm>

#include "level_content/level_description.h"
#include "persistence/hard_progression.h"

namespace tr {

namespace {

// Normal and hard cells can share a key, so the caller passes the record that fits the kind;
// without an entry the cell keeps hasResult false.
LevelsMenuCell WithResult(LevelsMenuCell cell, const Progression& record) {
  auto it = record.records.find(cell.key);
  if (it != record.records.end()) {
    cell.hasResult = true;
    cell.highscore = it->second.highscore;
    cell.maxHighscore = it->second.maxHighscore;
  }
  return cell;
}

}  // namespace

std::vector<LevelsMenuCell> LevelsMenuCells(const Progression& progress, const HardProgression& hard,
                                            const LevelDescription& levels) {
  std::vector<LevelsMenuCell> cells;
  int last = std::min(progress.lastOpenLevel, kLevelsMenuLastShown);
  for (int key = 0; key <= last; ++key) {
    cells.push_back(WithResult({.kind = LevelsMenuCell::Kind::Normal, .key = key}, progress));
    // With lastOpenLevel 3 and key 2 hard, the list is normal 0, 1, 2, hard 2, normal 3, next 4.
    // If key 3 were hard, its cell would wait until level 4 opens.
    if (levels.IsHard(key) && key < progress.lastOpenLevel) {
      cells.push_back(WithResult({.kind = LevelsMenuCell::Kind::Hard, .key = key, .open = hard.IsLevelOpen(key)}, hard));
    }
  }
  cells.push_back({.kind = LevelsMenuCell::Kind::Next, .key = last + 1});
  return cells;
}

}  // namespace tr
