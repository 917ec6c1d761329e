#pragma once
#include "platform/core/component.h"

namespace tr {

// Drives one level from start to end. For now only what the run needs: the live instance and
// the loss report.
class LevelManager : public Component {
  TR_COMPONENT(LevelManager)

 public:
  static inline Ref<LevelManager> instance;

  Ref<GameObject> gamePanel;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void Loose();
};

}  // namespace tr
