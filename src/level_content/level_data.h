#pragma once
#include <string>

namespace tr {

// The level in play, as the level manager keeps it and reports it.
struct LevelData {
  int LevelVisibleNumber = 0;
  std::string LevelName = "not_set_yet";
  bool IsHardLevel = false;
  int Continues = 0;
  bool HardLevelOpen = true;

  LevelData(int vLevel, bool isHard) : LevelVisibleNumber(vLevel), IsHardLevel(isHard) {}

  // Lower case, every "-" made "_".
  void SetName(const std::string& rawName);
  std::string Difficulty() const { return IsHardLevel ? "hard" : "normal"; }
  bool IsLevelOpen() const { return !IsHardLevel || HardLevelOpen; }
};

}  // namespace tr
