/*
 * Seeds level progress from the preferences and replaces a level's result only with a higher
 * score.
 */
#include "persistence/progression.h"

#include <algorithm>

#include "platform/storage/key_value_store.h"

namespace tr {

Progression::LevelResult::LevelResult(int score, int high) : highscore(score), maxHighscore(std::max(score, high)) {}

Progression::Progression() : currentLevel(Prefs::GetInt("level", 0)), lastOpenLevel(currentLevel) {}

bool Progression::RegiserHighscore(int level, const LevelResult& result) {
  auto it = records.find(level);
  // On a tie the stored result stays, even if the new one has another maxHighscore.
  if (it != records.end() && it->second.highscore >= result.highscore) return false;
  records[level] = result;
  return true;
}

}  // namespace tr
