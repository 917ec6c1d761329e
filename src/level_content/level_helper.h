#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/template.h"

namespace tr {

class Box;

// A gate in a generated chunk, switched on by the generator: a player who reaches it below
// targetLevel gets a bonus dropped at the first spawn point. It decides once.
class LevelHelper : public Component {
  TR_COMPONENT(LevelHelper)

 public:
  AssetRef<Template> prefab;  // never read
  int targetLevel = 0;
  int addiction = 0;          // never read
  std::vector<Ref<GameObject>> spawnPoints;
  Ref<Box> reserve;

  void Describe(FieldVisitor& v) override;
  void OnTriggerEnter(Collider& other) override;
  void HandleLevel(int level);

 private:
  bool decided_ = false;
};

}  // namespace tr
