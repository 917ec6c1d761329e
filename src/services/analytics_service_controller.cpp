/*
 * Keeps one channel object alive across scene loads. The first to wake claims the static slot,
 * later copies destroy themselves, and sending reads only that slot.
 */
#include "services/analytics_service_controller.h"

#include "platform/core/engine.h"
#include "platform/core/engine_reset.h"
#include "platform/core/log.h"

namespace tr {

void AnalyticsServiceController::Awake() {
  if (isInitialized) {
    Destroy(&gameObject());
    return;
  }
  isInitialized = true;
  Instance = this;
  EngineReset::Register("AnalyticsServiceController", [] {
    Instance = nullptr;
    isInitialized = false;
  });
  DontDestroyOnLoad(gameObject());
}

void AnalyticsServiceController::OnDestroy() {
  // A rejected duplicate is destroyed too, so only the registered instance may clear the slot.
  if (Instance.Get() == this) Instance = nullptr;
}

void AnalyticsServiceController::SendEvent(const std::string& name) { SendEvent(name, {}); }

void AnalyticsServiceController::SendEvent(const std::string&, const AnalyticsParams&) {
  if (!Instance) Log::Info("NOT INIT yet");
}

}  // namespace tr
