#pragma once
#include "platform/core/component.h"

namespace tr {

class Box;

// A gate on the road that drops the level manager's bonus in front of a player who arrives
// below the level the road expects here. It decides once, on its first complete reading.
class BonusSpawner : public Component {
  TR_COMPONENT(BonusSpawner)

 public:
  int targetLevel = 0;
  Ref<GameObject> spawnPoint;
  Ref<Box> reserve;
  bool ready = true;

  void Describe(FieldVisitor& v) override;
  void OnTriggerEnter(Collider& other) override;
  void HandleLevel(int level);
};

}  // namespace tr
