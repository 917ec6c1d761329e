#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "level_content/path_combiner.h"
#include "level_flow/finish.h"
#include "platform/core/component.h"
#include "platform/paths/path_creator.h"
#include "platform/render/particle_system.h"
#include "run/box.h"
#include "run/ghost_box.h"
#include "run/input_axis.h"

namespace tr {

// Runs the player's group of cubes along the road: advances the distance, splits and merges
// the side cubes by the input axis, carries them over ramps and notices falls.
class Player : public Component {
  TR_COMPONENT(Player)

 public:
  const int BLEND;
  const int CONTROL;
  // Hash of the animator parameter "scale", which receives the side offset while the cubes are
  // merged.
  const int OFFSET;
  const int SALTO;

  float basePlayerSpeed = 8.0f;
  Ref<Box> left;
  Ref<Box> right;
  Ref<GhostBox> center;
  float maxOffset = 2.0f;
  float sideSpeed = 1.0f;
  float padding = 200.0f;
  Ref<ParticleSystem> speedParticles;
  InputType inputType = InputType::Swipe;
  std::vector<Ref<PathCreator>> road;
  // Replaced during the run: SlaveInput until a split is possible, the chosen axis after that,
  // LooseInput in a fall. An axis set before the first Update is kept.
  std::shared_ptr<IInputAxis> input;
  bool isFast = false;

  Player();
  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetStartPoint(const glm::vec3& levelStart, const glm::vec3& boxStart);
  void StartMove();
  void SetBoxes(const std::function<void(Box&)>& action);
  float GetProgress() const;
  int GetActualLevel() const;
  glm::vec2 Bounds() const { return bounds; }
  void SetBounds(glm::vec2 value) { bounds = value; }
  std::shared_ptr<IInputAxis> GetInput(InputType type) const;
  void UpdateSpeed();
  void OnLevelChange();
  void OnSplitAvalible();
  // The finish trigger announces itself: the cubes close up into the centre cube.
  void NotifyFinish(tr::Finish& end);
  // Left to a scene event: the centre cube's finish animation, at the moment of its leap.
  void Finish();

  float PlayerSpeed() const { return playerSpeed; }
  float CurrentOffset() const { return currentOffset; }
  float Distance() const { return distance; }
  int CurrentPath() const { return currentPath; }
  tr::Finish* AnnouncedFinish() const { return finish.Get(); }

 private:
  const VertexPath& PathAt(int index) const { return road[static_cast<std::size_t>(index)]->path(); }
  bool ValidPath(int index) const { return index >= 0 && index < static_cast<int>(road.size()); }
  void FirstFrame();
  void Step(float delta);
  void Merge();
  void Split();
  void OffsetSide(Box& cube, float offset);
  void StartFalling(Box& cube);
  void HandleRamp(Box* cube);
  void EndOfRoad();
  void ShowSpeedLines(int level);
  void ReportLoss();

  float levelSpeed = 0.0f;
  float playerSpeed = 0.0f;
  float distance = 0.0f;
  glm::vec2 bounds{0.0f};
  float currentOffset = 0.0f;
  int currentPath = 0;
  float currentLength = 0.0f;
  float startOffset = 0.0f;
  Ref<tr::Finish> finish;
  bool firstFrameDone_ = false;
};

}  // namespace tr
