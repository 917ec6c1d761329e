#pragma once
#include "platform/core/component.h"

namespace tr {

// A spike or other hazard: a number cube that touches it loses a level. Player-class cubes
// are hurt only until the physics step after the first of them touched it.
class Obstacle : public Component {
  TR_COMPONENT(Obstacle)

 public:
  bool playerIteraction = true;

  void Describe(FieldVisitor& v) override;
  bool IsReady(int prioritiy);
  Routine Disable();
};

}  // namespace tr
