#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "level_probe.h"
#include "run/player.h"

namespace tr {

// The scripted finger's choice at `at` metres along the road: split for a pair at the road's
// sides or a spike in the middle within reach, otherwise keep the cubes together.
bool FingerWantsSplit(const LevelReport& report, float at);

// Plays a built level headless with a simple scripted finger that reads the level's report:
// it holds the cubes merged, and splits them for a pair of cubes just ahead.
class LevelPlay {
 public:
  struct Result {
    bool reachedEnd = false;
    bool lost = false;
    int finalLevel = 0;
    int maxLevel = 0;  // the level's own
    float distance = 0;
    std::vector<std::string> errors;
  };

  LevelPlay();
  ~LevelPlay();
  GameApp& app() { return *app_; }
  LevelProbe& probe() { return *probe_; }
  // Builds level `raw` and plays it until the road ends, the run is lost or time runs out.
  Result Play(int raw, bool hard = false, int maxFrames = 60 * 150);

 private:
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<LevelProbe> probe_;
};

}  // namespace tr
