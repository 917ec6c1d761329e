#pragma once
#include <map>

namespace tr {

// Level progress of the normal levels; raw level indices (0 is the tutorial).
class Progression {
 public:
  class LevelResult {
   public:
    LevelResult() = default;
    LevelResult(int score, int high);

    int highscore = 0;
    int maxHighscore = 0;

    bool operator==(const LevelResult&) const = default;
  };

  Progression() = default;
  virtual ~Progression() = default;
  // A fresh record: both levels from the key "level" of the preferences, no results.
  static Progression Fresh();

  // Stores `result` unless the level already has a result at least as high.
  bool RegiserHighscore(int level, const LevelResult& result);

  int currentLevel = 0;
  int lastOpenLevel = 0;
  std::map<int, LevelResult> records;

  bool operator==(const Progression&) const = default;

 protected:
  void Seed();
};

}  // namespace tr
