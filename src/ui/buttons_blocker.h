#pragma once
#include <vector>

#include "platform/core/component.h"

namespace tr {

class Button;

// After a press, keeps a group of buttons unclickable for a moment, so that a double tap
// cannot trigger two screen changes. The wait is in real time: it ends under a paused game.
class ButtonsBlocker : public Component {
  TR_COMPONENT(ButtonsBlocker)
 public:
  std::vector<Ref<Button>> disabledButtons;
  // A press disables the pressed one for good and blocks the group.
  std::vector<Ref<Button>> disposableButtons;
  float delay = 0.7f;

  void Describe(FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;

  void Block();
  bool blocked() const { return blocked_; }

 private:
  Routine Unblock();
  void SetGroupInteractable(bool value);

  RoutineHandle deblock;
  bool blocked_ = false;
};

}  // namespace tr
