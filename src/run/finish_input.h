/*
 * Keeps the side cubes together by reporting axis value 0, with a speed fixed at construction.
 */
#pragma once
#include "run/input_axis.h"

namespace tr {

class FinishInput : public IInputAxis {
 public:
  explicit FinishInput(float finishSpeed) : finishSpeed(finishSpeed) {}
  float value() override { return 0.0f; }
  float speed() const override { return finishSpeed; }

 private:
  float finishSpeed;
};

}  // namespace tr
