#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "level_content/path_point.h"
#include "platform/paths/vertex_path.h"

namespace tr {

// The paths of a road joined into one distance from the start of the first path.
// Path lengths are read once, here; the paths (never null) must outlive the combiner.
// An empty road has a TotalDistance of 0 and answers every query with the road's start.
class PathCombiner {
 public:
  explicit PathCombiner(std::span<const VertexPath* const> paths);

  // The path nearest to point; a tie goes to the later path.
  int GetNearIndex(const glm::vec3& point) const;
  // Total distance at which path segment begins.
  float GetOffsetBefore(int segment) const;
  // Total distance of the road point nearest to point.
  float GetNearDistance(const glm::vec3& point) const;
  // Position and path rotation at a total distance; past either end the path there loops.
  PathPoint GetPoint(float totalDistance) const;
  float TotalDistance() const { return lengthes.empty() ? 0.0f : lengthes.back(); }

 private:
  std::vector<const VertexPath*> pathes;
  std::vector<float> lengthes;  // entry i: where path i ends
};

}  // namespace tr
