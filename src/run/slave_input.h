#pragma once
#include "run/input_axis.h"

namespace tr {

// No control yet: a level-1 cube cannot split.
class SlaveInput : public IInputAxis {
 public:
  explicit SlaveInput(float speed) : _speed(speed) {}
  float value() override { return 0.0f; }
  float speed() const override { return _speed; }

 private:
  float _speed;
};

}  // namespace tr
