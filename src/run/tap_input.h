#pragma once
#include "run/input_axis.h"
#include "run/user_input.h"

namespace tr {

// One tap splits, the next merges; taps on the interface do not count.
class TapInput : public IInputAxis {
 public:
  explicit TapInput(float playerSpeed) : playerSpeed(playerSpeed) {}
  float value() override {
    if (Tools::UserInput::GetMouseDown()) pressState = !pressState;
    return pressState ? 1.0f : 0.0f;
  }
  float speed() const override { return playerSpeed; }

 private:
  bool pressState = false;
  float playerSpeed;
};

}  // namespace tr
