#pragma once
#include <vector>

#include "level_flow/finish_move.h"
#include "level_flow/finish_ring.h"
#include "platform/anim/animator.h"
#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/paths/path_creator.h"
#include "run/color_scheme.h"

namespace tr {

class Box;
class Collider;

// The end of every road: draws the player's cubes together, then launches the flyer from its
// board onto the stack of numbered glass rings, which grows down to the level reached.
class Finish : public Component {
  TR_COMPONENT(Finish)

 public:
  const int JUMP;

  Ref<Animator> board;
  Ref<FinishMove> money;
  AssetRef<ColorScheme> scheme;
  std::vector<Ref<FinishRing>> rings;
  Ref<GameObject> vCamera;
  Ref<PathCreator> endPath;

  Finish();
  void Describe(FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

  void Launch(Box& box);
  // Both are left to scene events: the board's animation releases the flyer.
  void Fly();
  void SpawnRings(int needDegree);

 private:
  void ColorRings();
};

}  // namespace tr
