#pragma once
#include "platform/core/component.h"

namespace tr {

// Starts the social SDK once per process and reports the app's activation to it.
class SocialSdkInitializer : public Component {
  TR_COMPONENT(SocialSdkInitializer)

 public:
  static inline bool isInitialized = false;

  void Awake() override;

 private:
  void InitCallback();
  void OnHideGame(bool isGameShown);
};

}  // namespace tr
