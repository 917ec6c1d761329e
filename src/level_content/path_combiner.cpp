/*
 * Treats a row of paths as one long road measured by total distance. The constructor stores
 * running end distances, which the queries use to convert between a distance on the whole road and
 * one on a single path.
 */
#include "level_content/path_combiner.h"

#include <algorithm>
#include <limits>

namespace tr {

// Only the pointers are copied, so the paths must outlive the combiner and keep their lengths.
PathCombiner::PathCombiner(std::span<const VertexPath* const> paths)
    : pathes(paths.begin(), paths.end()) {
  // Lengths 10, 5 and 20 are stored as 10, 15 and 35.
  float sum = 0;
  for (const VertexPath* path : pathes) {
    sum += path->Length();
    lengthes.push_back(sum);
  }
}

int PathCombiner::GetNearIndex(const glm::vec3& point) const {
  float best = std::numeric_limits<float>::max();
  int index = 0;
  for (std::size_t i = 0; i < pathes.size(); ++i) {
    float d = glm::distance(point, pathes[i]->GetClosestPointOnPath(point));
    // On a tie the later path wins, so a point on a shared joint belongs to the path that follows.
    if (d <= best) {
      best = d;
      index = static_cast<int>(i);
    }
  }
  return index;
}

// With those lengths, segment 0 gives 0, segment 1 gives 10 and segment 2 gives 15; anything
// higher is capped at the full 35.
float PathCombiner::GetOffsetBefore(int segment) const {
  if (segment < 1 || lengthes.empty()) return 0.0f;
  std::size_t before = std::min(static_cast<std::size_t>(segment), lengthes.size()) - 1;
  return lengthes[before];
}

float PathCombiner::GetNearDistance(const glm::vec3& point) const {
  if (pathes.empty()) return 0.0f;
  int i = GetNearIndex(point);
  const VertexPath& path = *pathes[static_cast<std::size_t>(i)];
  return GetOffsetBefore(i) + path.GetClosestTimeOnPath(point) * path.Length();
}

PathPoint PathCombiner::GetPoint(float totalDistance) const {
  if (pathes.empty()) return {};
  // Finds the first path whose end reaches the distance: 12 falls in segment 1, 2 units in. Past
  // the end the last path is used.
  auto it = std::lower_bound(lengthes.begin(), lengthes.end(), totalDistance);
  int segment = it == lengthes.end() ? static_cast<int>(lengthes.size()) - 1
                                     : static_cast<int>(it - lengthes.begin());
  float local = totalDistance - GetOffsetBefore(segment);
  const VertexPath& path = *pathes[static_cast<std::size_t>(segment)];
  return {path.GetPointAtDistance(local, EndOfPathInstruction::Loop),
          path.GetRotationAtDistance(local, EndOfPathInstruction::Loop)};
}

}  // namespace tr
