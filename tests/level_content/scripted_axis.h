#pragma once
#include "run/input_axis.h"

namespace tr {

// An input axis the test sets by hand: 0 together, 1 fully apart.
class ScriptedAxis : public IInputAxis {
 public:
  float now = 0.0f;
  float value() override { return now; }
  float speed() const override { return 0.0f; }
};

}  // namespace tr
