#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/event_list.h"

namespace tr {

class Button;
class Text;

// The restart button: a small stored balance of free restarts, refilled by a rewarded advert
// once it is empty.
class ResetHandler : public Component {
  TR_COMPONENT(ResetHandler)

 public:
  static constexpr const char* RETRY_COUNT = "retry_balance";
  static constexpr float DELAY = 1.5f;
  static constexpr int FULL_BALANCE = 3;

  Ref<Button> button;
  std::string placement;
  Ref<Text> count;
  Ref<GameObject> moreAttempts;
  EventList onRestart;

  int retries = FULL_BALANCE;
  float lastPress = -DELAY;
  bool pressAvalible = true;

  void Describe(FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnPress();
  void OnRewardedComplete();
  void OnRewardedStateChanged(bool ready);

 private:
  void ReadBalance();
  void SpendTry();
};

}  // namespace tr
