/*
 * Finds where a lost run can resume and prepares the road and cubes there. Construction steps back
 * from the losing distance until downward rays find unbroken road for HOLE_OFFSET ahead.
 * SetUpPlayer later uses that stored distance to remove obstacles and negative level changers, set
 * up the boxes and turn the player. startLevel and maxLevel must be filled in before it runs,
 * because SetUpBoxes copies them into the cubes.
 */
#include "level_flow/continue_point.h"

#include "level_content/level_changer.h"
#include "level_content/obstacle.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "run/box.h"
#include "run/player.h"

namespace tr {

namespace {
// 10 / 0.5 = 20 steps, which makes 21 samples with the starting one.
constexpr int kSamplesAhead = static_cast<int>(ContinuePoint::HOLE_OFFSET / ContinuePoint::DELTA);
constexpr int kMaxSteps = 100000;
}  // namespace

ContinuePoint::ContinuePoint(const PathCombiner& path, float loseDistance)
    : distance(GetSafeDistance(path, loseDistance)) {}

// The ray starts half a unit above the point, so a surface level with it is still hit, and reaches
// 2.5 units below it.
bool ContinuePoint::IsSafePosition(const glm::vec3& point) {
  RaycastHit hit;
  return Physics::Raycast(point + glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), hit, 3.0f);
}

bool ContinuePoint::IsSafePoint(const PathCombiner& path, float start) {
  // Counted in whole steps so that the last sample lands exactly HOLE_OFFSET ahead.
  for (int i = 0; i <= kSamplesAhead; ++i)
    if (!IsSafePosition(path.GetPoint(start + static_cast<float>(i) * DELTA).position)) return false;
  return true;
}

// Walks backwards and keeps the length of solid road just passed in run; a hole sets it to 0. A
// point is accepted when it is solid and run is at least 10, so after a hole the walk needs 20
// solid samples and then one more. That is the same stretch IsSafePoint tests, without casting all
// 21 rays again at each step.
float ContinuePoint::GetSafeDistance(const PathCombiner& path, float distance) {
  if (IsSafePoint(path, distance)) return distance;
  float run = 0.0f;
  // The step limit ends the search on a road with no long enough stretch; the distance reached by
  // then is returned.
  for (int step = 0; step < kMaxSteps; ++step) {
    bool safe = IsSafePosition(path.GetPoint(distance).position);
    if (safe && run >= HOLE_OFFSET) return distance;
    run = safe ? run + DELTA : 0.0f;
    distance -= DELTA;
  }
  return distance;
}

glm::vec3 ContinuePoint::SetUpPlayer(Player& player, const PathCombiner& path) {
  PathPoint pose = path.GetPoint(distance);
  glm::quat frame = pose.RoadRotation();
  auto hits = Physics::BoxCastAll(pose.position, glm::vec3(1.0f), glm::vec3(0.0f, 0.0f, 1.0f), frame, 4.0f);
  for (const RaycastHit& hit : hits) {
    if (hit.collider == nullptr) continue;
    GameObject& object = hit.collider->gameObject();
    if (object.GetComponent<Obstacle>() != nullptr) {
      object.SetActive(false);
      Destroy(&object);
    } else if (auto* changer = object.GetComponent<LevelChanger>(); changer != nullptr && changer->Delta() < 0) {
      object.SetActive(false);
    }
  }
  player.SetBoxes([this](Box& box) { SetUpBoxes(box); });
  player.transform().SetRotation(frame);
  return pose.position;
}

void ContinuePoint::SetUpBoxes(Box& box) {
  box.anyMerge = true;
  box.SetHighlight(true);
  box.level = startLevel;
  // The centre cube counts as its own level, a side cube as one above (two equal sides merge).
  const bool isCenter = box.IsCenter();
  // Copied into the handler with isCenter, so the handler does not need this ContinuePoint to stay
  // alive.
  const int limit = maxLevel;
  Box* target = &box;
  // The handler lives in the cube's own event, so it dies with the cube.
  box.OnLevelUpdate.Add([target, isCenter, limit] {
    // With a limit of 5, the centre cube stops merging with anything at level 5 and a side cube
    // already at level 4, since its merge would give 5.
    int merged = target->level + (isCenter ? 0 : 1);
    if (merged >= limit) {
      target->anyMerge = false;
      target->SetHighlight(false);
    }
  });
}

}  // namespace tr
