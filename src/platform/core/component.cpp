/*
 * Forwards a component's calls to its owner and, through it, to the engine, which runs the hooks
 * and the routines. Without an owner or an engine, SetEnabled only stores the flag and the stop
 * calls do nothing.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace tr {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ && owner_->engine()) owner_->engine()->OnComponentEnabledChanged(*this);
}

// The engine sets live_ just before OnEnable, so an enabled component on an active object answers
// false until then.
bool Component::isActiveAndEnabled() const { return enabled_ && live_ && owner_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // The enabled flag is not asked: a disabled component on an active object may start routines.
  if (!owner_ || !owner_->engine() || !owner_->activeInHierarchy() || !IsAlive()) {
    Log::Error(std::string("Routine couldn't be started because the game object '") +
               (owner_ ? owner_->name() : std::string("?")) + "' is inactive");
    return {};
  }
  return owner_->engine()->routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (owner_ && owner_->engine()) owner_->engine()->routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (owner_ && owner_->engine()) owner_->engine()->routines().StopAll(*this);
}

}  // namespace tr
