#pragma once
#include "platform/core/component.h"

namespace tr {

class Animator;
class Toggle;

// A sliding switch: the animator's "isOn" follows the toggle, and the knob slides between its
// two ends. Shown again, it starts over from "Init" already at the right end.
class SliderToggle : public Component {
  TR_COMPONENT(SliderToggle)
 public:
  Ref<Toggle> toggle;
  Ref<Animator> animation;

  void Describe(FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnValueChanged(bool active);
};

}  // namespace tr
