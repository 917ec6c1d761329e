#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/sdk/analytics_sdk.h"

namespace tr {

// The persistent channel that takes the ad manager's lifecycle notices. It forwards nothing:
// sending only checks that a live channel exists.
class AnalyticsServiceController : public Component {
  TR_COMPONENT(AnalyticsServiceController)

 public:
  static inline Ref<AnalyticsServiceController> Instance;
  static inline bool isInitialized = false;

  void Awake() override;
  void OnDestroy() override;

  static void SendEvent(const std::string& name);
  static void SendEvent(const std::string& name, const AnalyticsParams& data);
};

}  // namespace tr
