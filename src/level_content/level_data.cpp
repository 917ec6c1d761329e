/*
 * Normalises level names, so "Level-12" becomes "level_12"; only ASCII capitals are lowered.
 */
#include "level_content/level_data.h"

namespace tr {

void LevelData::SetName(const std::string& rawName) {
  LevelName = rawName;
  for (char& c : LevelName) {
    if (c == '-') c = '_';
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

}  // namespace tr
