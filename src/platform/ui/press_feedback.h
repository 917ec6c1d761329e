#pragma once
#include "platform/core/component.h"

namespace tr {

class Selectable;

// Makes a button sink a little under the finger and spring back when let go, in real time so
// that it answers under a paused game too.
class PressFeedback : public Component {
  TR_COMPONENT(PressFeedback)
 public:
  float pressedScale = 0.93f;
  float speed = 18.0f;  // how fast the scale follows, per second

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  Ref<Selectable> selectable_;
  float scale_ = 1.0f;
};

}  // namespace tr
