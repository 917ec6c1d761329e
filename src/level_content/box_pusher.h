#pragma once
#include "platform/core/component.h"

namespace tr {

// Shoves a number cube that touches it along the pusher's forward direction.
class BoxPusher : public Component {
  TR_COMPONENT(BoxPusher)

 public:
  static constexpr float PUSH = 10.0f;  // velocity change, m/s

  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace tr
