#pragma once
#include "platform/core/component.h"

namespace tr {

class HiscorePresenter;
class Player;

// Feeds the HUD's progress bar with the run's merged cube level whenever it changes.
class RunProgress : public Component {
  TR_COMPONENT(RunProgress)
 public:
  Ref<HiscorePresenter> presenter;
  Ref<Player> player;  // the level manager's player when empty

  void Describe(FieldVisitor& v) override;
  void LateUpdate() override;

 private:
  int shown_ = -1;
  int shownMax_ = -1;
};

}  // namespace tr
