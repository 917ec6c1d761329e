#include "services/analytics_service_controller.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace tr {

void AnalyticsServiceController::Awake() {
  if (isInitialized) {
    Destroy(&gameObject());
    return;
  }
  isInitialized = true;
  Instance = this;
  DontDestroyOnLoad(gameObject());
}

void AnalyticsServiceController::OnDestroy() {
  // Only the live channel ends with its engine; a later engine starts without one.
  if (Instance.Get() != this) return;
  Instance = nullptr;
  isInitialized = false;
}

void AnalyticsServiceController::SendEvent(const std::string& name) { SendEvent(name, {}); }

void AnalyticsServiceController::SendEvent(const std::string&, const AnalyticsParams&) {
  if (!Instance) Log::Info("NOT INIT yet");
}

}  // namespace tr
