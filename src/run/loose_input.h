#pragma once
#include "run/input_axis.h"

namespace tr {

// Keeps the split a falling cube left behind.
class LooseInput : public IInputAxis {
 public:
  explicit LooseInput(float savedValue) : savedValue(savedValue) {}
  float value() override { return savedValue; }
  float speed() const override { return 0.0f; }

 private:
  float savedValue;
};

}  // namespace tr
