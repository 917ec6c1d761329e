#pragma once
#include "run/box.h"

namespace tr {

// The player's centre cube, shown while the two side cubes are merged.
class GhostBox : public Box {
  TR_COMPONENT(GhostBox)

 public:
  bool IsCenter() const override { return true; }
};

}  // namespace tr
