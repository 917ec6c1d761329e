#pragma once
#include "platform/core/component.h"

namespace tr {

class Button;

// Keeps a button clickable only while a rewarded advert is ready.
class RewardedBlocker : public Component {
  TR_COMPONENT(RewardedBlocker)

 public:
  Ref<Button> target;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRewardedStateChange(bool ready);
};

}  // namespace tr
