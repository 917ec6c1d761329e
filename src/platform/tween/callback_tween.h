#pragma once
#include "platform/tween/tween.h"

namespace tr {

// A tween with no value: a delayed call, or a call at a point of a sequence.
class CallbackTween : public Tween {
 public:
  explicit CallbackTween(Callback callback) : Tween(0.0f) { OnComplete(std::move(callback)); }

 protected:
  void GoToLoopPosition(float) override {}
};

}  // namespace tr
