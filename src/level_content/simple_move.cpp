/*
 * Runs a character along the player's road while it hops between the road's edges. StartMove,
 * reached at once in the tutorial or after a delay from DelayStartMove, builds the combined path,
 * which is also the flag that lets Update move. Update then advances the distance, lets UpdateSide
 * work out the side offset and height, and sets the pose from both. At the road's end the path is
 * dropped and the object destroyed.
 */
#include "level_content/simple_move.h"

#include <cmath>
#include <vector>

#include "level_content/path_combiner.h"
#include "level_content/path_point.h"
#include "level_flow/level_manager.h"
#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "run/jelly_scaler.h"
#include "run/player.h"

namespace tr {
namespace {

constexpr float kAnimatorLinger = 5.0f;  // seconds the discarded start animation stays

// Level 0 is the tutorial; with no level manager the answer is no.
bool PlayingTutorial() {
  LevelManager* manager = LevelManager::instance.Get();
  return manager != nullptr && manager->Progress().Data().currentLevel == 0;
}

}  // namespace

SimpleMove::SimpleMove() = default;
SimpleMove::~SimpleMove() = default;

void SimpleMove::Describe(FieldVisitor& v) {
  Field(v, "animator", animator);
  Field(v, "delay", delay);
  Field(v, "player", player);
  Field(v, "speed", speed);
  Field(v, "sideSpeed", sideSpeed);
  Field(v, "maxOffset", maxOffset);
  Field(v, "pow", pow);
  Field(v, "jumpParams", jumpParams);
  Field(v, "scaler", scaler);
  Field(v, "OnJump", OnJump);
  Field(v, "distance", distance);
  Field(v, "sideOffset", sideOffset);
  Field(v, "direction", direction);
  Field(v, "heigth", heigth);
  Field(v, "jumped", jumped);
}

void SimpleMove::Start() {
  if (!PlayingTutorial()) return;
  if (player) player->StartMove();
  if (animator) Destroy(&animator->gameObject());
  // With no gate to wait behind, the runner leaves too: a motionless runner would stand on the
  // tutorial's road for the player's cube to pass through.
  StartMove();
}

void SimpleMove::DelayStartMove() {
  if (player) player->StartMove();
  // Detached with its world pose kept, so the animated object no longer follows its old parent
  // during the delay.
  if (animator) animator->transform().SetParent(nullptr, true);
  if (scaler) scaler->Shake();
  StartRoutine(StartAfterDelay());
}

Routine SimpleMove::StartAfterDelay() {
  co_await WaitForSeconds{delay};
  StartMove();
}

// Does nothing without a player or a road, which leaves path null and the runner still.
void SimpleMove::StartMove() {
  if (!player || player->road.empty()) return;
  std::vector<const VertexPath*> paths;
  for (const Ref<PathCreator>& creator : player->road)
    if (creator) paths.push_back(&creator->path());
  path = std::make_shared<PathCombiner>(paths);
  // The run begins at the road point nearest to where the runner stands now, not at the road's
  // start.
  distance = path->GetNearDistance(transform().position());
  transform().SetParent(nullptr, true);
  if (animator) {
    animator->SetEnabled(false);
    Destroy(&animator->gameObject(), kAnimatorLinger);
  }
  // Length of the first hop: the road covered while the side offset goes from the centre to an
  // edge. With the defaults 2 / 3 * 6 = 4 units, so the hop and the first side move end together.
  jumpParams.y = maxOffset / sideSpeed * speed;
}

float SimpleMove::Pow(float x, float power) { return std::pow(std::fabs(x), power); }

void SimpleMove::Update() {
  if (!path) return;
  const float dt = Time::deltaTime();
  distance += speed * dt;
  UpdateSide(dt);
  if (distance >= path->TotalDistance()) {
    path.reset();
    Destroy(&gameObject());
    // Leaves before the pose is computed, since path is null from here on.
    return;
  }
  const PathPoint pose = path->GetPoint(distance);
  const glm::quat frame = pose.RoadRotation();
  transform().SetPositionAndRotation(
      pose.position + frame * glm::vec3(sideOffset, 0, 0) + glm::vec3(0, 1, 0) * heigth, frame);
}

void SimpleMove::UpdateSide(float dt) {
  if (!jumped) {
    jumpParams.x += speed * dt;
    // An arc over the first hop, x being the road covered and y its length. With length 4 and
    // power 2 it is 4 - (x - 2)^2: 0 at the start, 4 halfway, 0 at the end.
    heigth = Pow(jumpParams.y * 0.5f, jumpParams.z) - Pow(jumpParams.x - jumpParams.y * 0.5f, jumpParams.z);
    if (jumpParams.x >= jumpParams.y) jumped = true;
  }
  sideOffset += sideSpeed * direction * dt;
  if (std::fabs(sideOffset) >= maxOffset) {
    // Puts an overshoot back on the edge before turning: 2.1 heading right becomes 2.0, and -2.1
    // heading left becomes -2.0. This relies on direction being 1 or -1.
    sideOffset -= (std::fabs(sideOffset) - maxOffset) * direction;
    direction = -direction;
    if (scaler) scaler->Shake();
    OnJump.Invoke();
  }
  // Later hops take their height from the side offset: with maxOffset 2 and pow 2 it is 4 over the
  // centre and 0 at either edge. It also overwrites the arc's value in the frame that ends the
  // first hop.
  if (jumped) heigth = Pow(maxOffset, pow) - Pow(sideOffset, pow);
}

}  // namespace tr
