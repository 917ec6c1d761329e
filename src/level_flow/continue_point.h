#pragma once
#include <glm/glm.hpp>

#include "level_content/path_combiner.h"

namespace tr {

class Box;
class Player;

// Where a continued run resumes, carried across the scene reload by the game context. The
// resume point sits on solid road, clear of spikes, and the cubes merge with anything until
// they reach the level's maximum.
class ContinuePoint {
 public:
  static constexpr float HOLE_OFFSET = 10.0f;  // solid road wanted ahead of the resume point
  static constexpr float DELTA = 0.5f;         // sampling step along the road

  ContinuePoint() = default;
  ContinuePoint(const PathCombiner& path, float loseDistance);

  static float GetSafeDistance(const PathCombiner& path, float distance);
  static bool IsSafePoint(const PathCombiner& path, float start);
  static bool IsSafePosition(const glm::vec3& point);

  // Clears the road at the resume point, prepares the cubes and turns the player along the
  // road; returns where the cubes start.
  glm::vec3 SetUpPlayer(Player& player, const PathCombiner& path);
  void SetUpBoxes(Box& box);

  glm::vec3 Target{0.0f};  // kept with the record, never read
  float distance = 0.0f;
  int continueCount = 0;
  int startLevel = 0;
  int maxLevel = 0;
};

}  // namespace tr
