#pragma once
#include "platform/core/component.h"

namespace tr {

// A road object that changes the level of a cube touching it by Delta().
class LevelChanger : public Component {
  TR_COMPONENT(LevelChanger)

 public:
  int degreeDelta = 0;

  int Delta() const { return degreeDelta; }
  void Describe(FieldVisitor& v) override;
};

}  // namespace tr
