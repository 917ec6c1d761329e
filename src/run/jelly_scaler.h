#pragma once
#include "platform/core/component.h"

namespace tr {

// A springy scale wobble, once on demand or forever.
class JellyScaler : public Component {
  TR_COMPONENT(JellyScaler)

 public:
  bool _always = false;
  float _amplitude = 0.2f;
  float _duration = 0.5f;
  int _vibro = 8;

  void Describe(FieldVisitor& v) override;
  void Start() override;
  void Shake();
  void Restart();

 private:
  void StartShake(bool forever);
};

}  // namespace tr
