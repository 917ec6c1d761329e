#pragma once
#include "run/input_axis.h"

namespace tr {

// The pointer's horizontal position between the screen margins: left merged, right apart.
class SwipeInput : public IInputAxis {
 public:
  SwipeInput(float playerSpeed, float padding) : playerSpeed(playerSpeed), padding(padding) {}
  float value() override;
  float speed() const override { return playerSpeed; }

 private:
  float playerSpeed;
  float padding;
};

}  // namespace tr
