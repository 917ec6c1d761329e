#pragma once
#include <map>

#include <nlohmann/json.hpp>

#include "autoplay_bot.h"

namespace tr {

// The totals of a run of levels: how many were finished, the scores and stars, the slowest.
class AutoplaySummary {
 public:
  void Add(const AutoplayResult& result);
  bool AllFinished() const { return finished_ == levels_; }
  nlohmann::ordered_json ToJson() const;

 private:
  int levels_ = 0;
  int finished_ = 0;
  int frames_ = 0;
  double wallSeconds_ = 0;
  std::map<int, int> stars_;      // stars -> levels
  std::map<int, int> scores_;     // score -> levels finished with it
  int atTop_ = 0;                 // finished at the level's top or above
  AutoplayResult slowest_;
  nlohmann::ordered_json unfinished_ = nlohmann::ordered_json::array();
};

}  // namespace tr
