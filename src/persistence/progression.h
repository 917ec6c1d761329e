#pragma once
#include <map>

namespace tr {

template <typename T>
struct RecordFormat;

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

  // The fresh record, the only default there is: both levels from the key "level" of the
  // preferences, no results.
  Progression();
  virtual ~Progression() = default;
  static Progression Fresh() { return Progression(); }

  // Stores `result` unless the level already has a result at least as high.
  bool RegiserHighscore(int level, const LevelResult& result);

  int currentLevel = 0;
  int lastOpenLevel = 0;
  std::map<int, LevelResult> records;

  bool operator==(const Progression&) const = default;

 protected:
  // An empty record for the file reader to fill, without a look at the preferences.
  struct Unseeded {};
  explicit Progression(Unseeded) {}
  friend struct RecordFormat<Progression>;
};

}  // namespace tr
