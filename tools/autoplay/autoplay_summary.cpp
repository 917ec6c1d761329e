/*
 * Folds level results into running totals and turns them into one JSON object. Stars and scores
 * are tallied for finished levels only, while the others are listed with the reason they ended.
 */
#include "autoplay_summary.h"

#include <cmath>

namespace tr {

void AutoplaySummary::Add(const AutoplayResult& result) {
  ++levels_;
  frames_ += result.frames;
  wallSeconds_ += result.wallSeconds;
  if (result.finished) {
    ++finished_;
    ++stars_[result.stars];
    ++scores_[result.score];
    if (result.score >= result.top) ++atTop_;
  } else {
    unfinished_.push_back({{"level", result.level}, {"kind", result.kind}, {"result", result.outcome}, {"why", result.why}});
  }
  // The first result is taken whatever its time, so slowest_ holds a real level even if each one
  // took 0 seconds. On a tie the earlier level stays.
  if (levels_ == 1 || result.wallSeconds > slowest_.wallSeconds) slowest_ = result;
}

nlohmann::ordered_json AutoplaySummary::ToJson() const {
  nlohmann::ordered_json summary;
  summary["summary"] = true;
  summary["levels"] = levels_;
  summary["finished"] = finished_;
  summary["atTop"] = atTop_;
  nlohmann::ordered_json stars = nlohmann::ordered_json::object();
  // JSON keys must be strings. The map has already sorted by number and ordered_json keeps
  // insertion order, so 2 comes before 10.
  for (const auto& [count, levels] : stars_) stars[std::to_string(count)] = levels;
  summary["stars"] = stars;
  nlohmann::ordered_json scores = nlohmann::ordered_json::object();
  for (const auto& [score, levels] : scores_) scores[std::to_string(score)] = levels;
  summary["scores"] = scores;
  summary["frames"] = frames_;
  summary["wallTime"] = std::round(wallSeconds_ * 10.0) / 10.0;
  if (levels_ > 0)
    summary["slowest"] = {{"level", slowest_.level}, {"kind", slowest_.kind}, {"wallTime", std::round(slowest_.wallSeconds * 1000.0) / 1000.0},
                          {"frames", slowest_.frames}};
  summary["unfinished"] = unfinished_;
  return summary;
}

}  // namespace tr
