#pragma once
#include "platform/core/component.h"

namespace tr {

// Smoke-scene component: spins its object and counts what the spawner reports.
class SpinCounter : public Component {
  TR_COMPONENT(SpinCounter)
 public:
  float degreesPerSecond = 90.0f;
  int seen = 0;

  void Describe(FieldVisitor& v) override;
  void Update() override;
  void Count(int number);
  void Finish();
};

}  // namespace tr
