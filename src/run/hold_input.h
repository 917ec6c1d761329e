#pragma once
#include "platform/input/input.h"
#include "run/input_axis.h"

namespace tr {

// Apart while the finger is down.
class HoldInput : public IInputAxis {
 public:
  explicit HoldInput(float playerSpeed) : playerSpeed(playerSpeed) {}
  float value() override { return Input::GetMouseButton(0) ? 1.0f : 0.0f; }
  float speed() const override { return playerSpeed; }

 private:
  float playerSpeed;
};

}  // namespace tr
