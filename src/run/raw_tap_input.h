#pragma once
#include "run/input_axis.h"
#include "run/user_input.h"

namespace tr {

// The tutorial's tap axis: interface elements on layer 2 let taps through.
class RawTapInput : public IInputAxis {
 public:
  explicit RawTapInput(float playerSpeed) : playerSpeed(playerSpeed) {}
  float value() override {
    if (Tools::UserInput::GetMouseDownTutorial()) pressState = !pressState;
    return pressState ? 1.0f : 0.0f;
  }
  float speed() const override { return playerSpeed; }

 private:
  bool pressState = false;
  float playerSpeed;
};

}  // namespace tr
