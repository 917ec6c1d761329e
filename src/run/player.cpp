/*
 * Each frame advances a distance along the current path, places the group there and moves one side
 * offset toward the value of the input axis. Whether that offset lies below or above the split
 * threshold decides if the centre cube or the two side cubes are in play. Level changes come back
 * through OnLevelChange, which renews limits and speed. SetStartPoint must supply the path
 * position and StartMove the level speed, which is zero until then; the first update settles the
 * input axis and starting levels. A fall, an emptied cube or the end of the road disables the
 * component.
 */
#include "run/player.h"

#include <algorithm>
#include <cmath>

#include "level_flow/level_manager.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/rotation.h"
#include "platform/physics/physics.h"
#include "run/loose_input.h"
#include "run/slave_input.h"
#include "run/hold_input.h"
#include "run/swipe_input.h"
#include "run/tap_input.h"

namespace tr {

namespace {
constexpr float kSplitOffset = 0.5f;
constexpr int kRampMask = 1 << 10;
constexpr float kLossHeight = -4.0f;
}  // namespace

// The ids are const, so they are hashed in the initializer list. OFFSET stands for the animator
// parameter called "scale", not "offset".
Player::Player()
    : BLEND(Animator::StringToHash("blend")),
      CONTROL(Animator::StringToHash("control")),
      OFFSET(Animator::StringToHash("scale")),
      SALTO(Animator::StringToHash("salto")) {}

void Player::Describe(FieldVisitor& v) {
  Field(v, "basePlayerSpeed", basePlayerSpeed);
  Field(v, "left", left);
  Field(v, "right", right);
  Field(v, "center", center);
  Field(v, "maxOffset", maxOffset);
  Field(v, "sideSpeed", sideSpeed);
  Field(v, "padding", padding);
  Field(v, "speedParticles", speedParticles);
  Field(v, "inputType", inputType);
  Field(v, "road", road);
  Field(v, "isFast", isFast);
  Field(v, "finish", finish);
}

void Player::OnEnable() {
  if (left) left->OnLevelUpdate.Add(this, &Player::OnLevelChange);
  if (right) right->OnLevelUpdate.Add(this, &Player::OnLevelChange);
  if (center) center->OnLevelUpdate.Add(this, &Player::OnLevelChange);
}

// Mirrors OnEnable pair by pair; a handler added there and not removed here would be added again
// at the next enable.
void Player::OnDisable() {
  if (left) left->OnLevelUpdate.Remove(this, &Player::OnLevelChange);
  if (right) right->OnLevelUpdate.Remove(this, &Player::OnLevelChange);
  if (center) center->OnLevelUpdate.Remove(this, &Player::OnLevelChange);
}

void Player::SetStartPoint(const glm::vec3& levelStart, const glm::vec3& boxStart) {
  std::vector<const VertexPath*> paths;
  for (const auto& creator : road) paths.push_back(&creator->path());
  PathCombiner combiner(paths);
  currentPath = combiner.GetNearIndex(boxStart);
  // With no valid path the length and distance keep their old values, since PathAt indexes the
  // road without a check.
  if (ValidPath(currentPath)) {
    currentLength = PathAt(currentPath).Length();
    distance = PathAt(currentPath).GetClosestTimeOnPath(boxStart) * currentLength;
  }
  startOffset = combiner.GetNearDistance(levelStart);
  transform().SetPosition(boxStart);
}

void Player::StartMove() {
  // A level that is not fast runs at 82 percent: a base speed of 8 gives 6.56. The boxes' own
  // factor comes on top in UpdateSpeed.
  levelSpeed = isFast ? basePlayerSpeed : basePlayerSpeed * 0.82f;
  SetBoxes([](Box& cube) {
    if (cube.GetAnimator()) cube.GetAnimator()->SetTrigger(Box::MERGE);
  });
  UpdateSpeed();
}

void Player::SetBoxes(const std::function<void(Box&)>& action) {
  if (left) action(*left);
  if (right) action(*right);
  if (center) action(*center);
}

// Progress is measured from the level's start offset, not from the beginning of the road. With
// paths of 50 and 100, an offset of 10 and a distance of 30 on the second path, it is (30 - 10 +
// 50) / 140 = 0.5.
float Player::GetProgress() const {
  if (road.empty()) return 0.0f;
  float total = 0.0f;
  float before = 0.0f;
  for (int i = 0; i < static_cast<int>(road.size()); ++i) {
    float length = PathAt(i).Length();
    if (i < currentPath) before += length;
    total += length;
  }
  float span = total - startOffset;
  if (span <= 0.0f) return 1.0f;
  return std::clamp((distance - startOffset + before) / span, 0.0f, 1.0f);
}

// While split, this is the level a merge would give: 3 and 3 make 4, 3 and 5 make 5.
int Player::GetActualLevel() const {
  if (center && center->IsVisible()) return center->level;
  int l = left ? left->level : 0;
  int r = right ? right->level : 0;
  return std::max(l, r) + (l == r ? 1 : 0);
}

// The axis copies playerSpeed as it is now; later speed changes do not reach an axis already made.
std::shared_ptr<IInputAxis> Player::GetInput(InputType type) const {
  switch (type) {
    case InputType::Swipe: return std::make_shared<SwipeInput>(playerSpeed, padding);
    case InputType::Hold: return std::make_shared<HoldInput>(playerSpeed);
    default: return std::make_shared<TapInput>(playerSpeed);
  }
}

void Player::UpdateSpeed() {
  float speed = 1.0f;
  int linesLevel = 0;
  if (center && center->IsVisible()) {
    speed = center->Speed();
    linesLevel = center->level;
  } else if (left && right) {
    // The slower side sets the pace for both, as the group moves as one.
    speed = std::min(left->Speed(), right->Speed());
    linesLevel = std::min(left->level, right->level);
  }
  ShowSpeedLines(linesLevel);
  playerSpeed = speed * levelSpeed;
}

void Player::ShowSpeedLines(int level) {
  if (!speedParticles) return;
  speedParticles->gameObject().SetActive(level > 6);
  // The rate grows from level 7 to level 11 and is held outside that range: level 7 gives 5, level
  // 9 gives 8.5, level 11 and above give 12.
  float t = std::clamp((static_cast<float>(level) - 7.0f) / (11.0f - 7.0f), 0.0f, 1.0f);
  speedParticles->rateOverTimeMultiplier = 5.0f + (12.0f - 5.0f) * t;
}

void Player::OnLevelChange() {
  // A centre cube below level 2 cannot split, so its limits shrink to zero and Step clamps the
  // offset to 0.
  bounds = (center && center->level >= 2) ? glm::vec2(0.0f, maxOffset) : glm::vec2(0.0f);
  bool emptied = false;
  SetBoxes([&emptied](Box& cube) { emptied = emptied || cube.level <= 0; });
  // The enabled check keeps the loss from being reported again for further level changes after the
  // run has ended.
  if (emptied && enabled()) {
    SetEnabled(false);
    ReportLoss();
  }
  UpdateSpeed();
}

// Waits on a centre cube that started at level 1 and swaps its idle axis for the real one at level
// 2, then unsubscribes so that the axis is not replaced again.
void Player::OnSplitAvalible() {
  if (center && center->level > 1) {
    input = GetInput(inputType);
    center->OnLevelUpdate.Remove(this, &Player::OnSplitAvalible);
  }
}

void Player::NotifyFinish(tr::Finish& end) {
  // With no maximum offset the target in Step is 0 whatever the input says, so the sides close at
  // the usual side speed.
  maxOffset = 0.0f;
  finish = &end;
}

void Player::Finish() {
  if (!finish || !center) return;
  finish->Launch(*center);
  if (speedParticles) speedParticles->gameObject().SetActive(false);
}

void Player::ReportLoss() {
  if (LevelManager::instance) {
    LevelManager::instance->Loose();
  } else {
    Log::Error("[LevelMnnager] No level manager to report the loss to");
  }
}

void Player::FirstFrame() {
  firstFrameDone_ = true;
  if (!input) {
    if (center && center->level > 1) {
      input = GetInput(inputType);
    } else {
      if (center) center->OnLevelUpdate.Add(this, &Player::OnSplitAvalible);
      input = std::make_shared<SlaveInput>(playerSpeed);
    }
  }
  bounds = {0.0f, maxOffset};
  // Sides sit one level below the centre, so merging them gives the centre's level back: 5 gives 4
  // and 4. The floor of 1 matters because OnLevelChange takes level 0 as a loss.
  int sideLevel = std::max(1, center ? center->level - 1 : 1);
  if (left) left->SetLevel(sideLevel);
  if (right) right->SetLevel(sideLevel);
  if (center) center->SetLevel(center->level);
  if (right) right->SetSkinVisible(false);
  if (left) left->SetSkinVisible(false);
  UpdateSpeed();
}

void Player::Update() {
  if (!firstFrameDone_) FirstFrame();
  // Checked after FirstFrame, because a level change can disable the player.
  if (!enabled()) return;
  Step(Time::deltaTime());
}

void Player::Step(float delta) {
  distance += playerSpeed * delta;
  if (ValidPath(currentPath) && distance >= currentLength) {
    ++currentPath;
    if (!ValidPath(currentPath)) {
      EndOfRoad();
    } else {
      currentLength = PathAt(currentPath).Length();
      // The distance starts afresh from the nearest point on the new path, so the overshoot on the
      // old one is not carried over.
      distance = PathAt(currentPath).GetClosestDistanceAlongPath(transform().position());
    }
  }
  if (ValidPath(currentPath)) {
    const VertexPath& path = PathAt(currentPath);
    transform().SetPositionAndRotation(path.GetPointAtDistance(distance, EndOfPathInstruction::Loop),
                                       path.GetRotationAtDistance(distance, EndOfPathInstruction::Loop) *
                                           Euler(0.0f, 0.0f, 90.0f));
  }

  float target = (input ? input->value() : 0.0f) * maxOffset;
  // The offset covers at most sideSpeed units a second: at speed 1 and a frame of 0.02 s it moves
  // 0.02, so a full split to 2 takes two seconds.
  float maxStep = sideSpeed * delta;
  float offset = currentOffset + std::clamp(target - currentOffset, -maxStep, maxStep);
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp
  // requires.
  offset = std::clamp(offset, bounds.x, std::max(bounds.x, bounds.y));

  if (offset < kSplitOffset) {
    // currentOffset still holds the last frame's value here, so Merge and Split run only on the
    // frame that crosses the threshold.
    if (currentOffset >= kSplitOffset) Merge();
    if (center) {
      if (center->GetAnimator()) center->GetAnimator()->SetFloat(OFFSET, offset);
      if (!center->IsGrounded()) StartFalling(*center);
    }
  } else {
    if (currentOffset < kSplitOffset) Split();
    if (left) OffsetSide(*left, -offset);
    if (right) OffsetSide(*right, offset);
  }

  // Expressed as a share of sideSpeed: 1 is opening at full pace, -1 closing. The left cube gets
  // the opposite sign as it moves the other way.
  float velocity = delta > 0.0f ? (offset - currentOffset) / delta / sideSpeed : 0.0f;
  for (Box* side : {left.Get(), right.Get()}) {
    if (!side || !side->GetAnimator()) continue;
    side->GetAnimator()->SetBool(CONTROL, velocity > 0.02f);
    side->GetAnimator()->SetFloat(BLEND, side == left.Get() ? -velocity : velocity);
  }
  currentOffset = offset;

  // Ramps come after the side offsets, because OffsetSide sets the local height to 0 and would
  // undo the lift.
  HandleRamp(center.Get());
  HandleRamp(left.Get());
  HandleRamp(right.Get());
}

void Player::Merge() {
  if (left) left->SetSkinVisible(false);
  if (right) right->SetSkinVisible(false);
  if (center) center->SetSkinVisible(true);
  if (center && left && right) {
    int l = left->level;
    int r = right->level;
    center->SetLevel(std::max(l, r) + (l == r ? 1 : 0));
  }
}

void Player::Split() {
  if (center) {
    if (left) left->SetLevel(center->level - 1);
    if (right) right->SetLevel(center->level - 1);
    center->SetSkinVisible(false);
  }
  if (right) right->SetSkinVisible(true);
  if (left) left->SetSkinVisible(true);
}

void Player::OffsetSide(Box& cube, float offset) {
  if (!cube.IsGrounded()) {
    StartFalling(cube);
    return;
  }
  cube.transform().SetLocalPosition({offset, 0.0f, 0.0f});
}

// Step calls this every frame the cube in play is ungrounded, so the speed keeps halving (8, 4, 2)
// until UpdateSpeed sets it again. Detaching the cube stops the group from carrying it, and the
// split is frozen at the last axis reading.
void Player::StartFalling(Box& cube) {
  playerSpeed *= 0.5f;
  cube.transform().SetParent(nullptr, true);
  input = std::make_shared<LooseInput>(input ? input->value() : 0.0f);
  if (cube.GetAnimator()) {
    cube.GetAnimator()->Play("Idle");
    if (cube.IsCenter()) cube.GetAnimator()->SetFloat(OFFSET, 0.0f);
  }
  if (cube.transform().position().y < kLossHeight && enabled()) {
    ReportLoss();
    SetEnabled(false);
  }
}

void Player::HandleRamp(Box* cube) {
  if (!cube) return;
  RaycastHit hit;
  glm::vec3 position = cube->transform().position();
  if (cube->IsVisible() &&
      Physics::Raycast(position + glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), hit, 15.0f, kRampMask)) {
    cube->transform().SetPosition(hit.point);
    // The normal is turned into the group's frame because the tilt is set as a local rotation.
    glm::vec3 normal = glm::inverse(transform().rotation()) * hit.normal;
    cube->transform().SetLocalRotation(FromToRotation(glm::vec3(0.0f, 1.0f, 0.0f), normal));
    glm::vec2 rampHeight(hit.point.y);
    cube->isLanding = true;
    cube->height = rampHeight;
    if (rampHeight.x > 0.6f) {
      if (cube->GetAnimator()) cube->GetAnimator()->SetBool(SALTO, true);
      SetBoxes([](Box& each) { each.SetTrailEnabled(false); });
    }
    SetBoxes([rampHeight](Box& each) {
      each.isLanding = true;
      each.height = rampHeight;
    });
  } else if (cube->isLanding && ValidPath(currentPath)) {
    cube->UpdateFalling(PathAt(currentPath).GetPointAtDistance(distance, EndOfPathInstruction::Loop).y);
  }
}

void Player::EndOfRoad() {
  SetEnabled(false);
  if (!center) return;
  if (!center->gameObject().activeSelf() && left && right && left->level != right->level) {
    // The level is assigned directly, without SetLevel: sides of 3 and 5 leave a centre cube of 5.
    center->level = std::max(left->level, right->level);
    left->gameObject().SetActive(false);
    right->gameObject().SetActive(false);
  }
  center->gameObject().SetActive(true);
  center->transform().SetParent(nullptr, true);
  if (center->GetAnimator()) center->GetAnimator()->SetTrigger("finish");
}

}  // namespace tr
