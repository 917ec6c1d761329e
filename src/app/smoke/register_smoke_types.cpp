/*
 * Adds both smoke components to the shared type registry, with SpinCounter's two methods
 * registered by name alongside its type.
 */
#include "app/smoke/register_smoke_types.h"

#include "app/smoke/spawner.h"
#include "app/smoke/spin_counter.h"
#include "platform/core/type_registry.h"

namespace tr {

void RegisterSmokeTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterComponent<Spawner>();
  registry.RegisterComponent<SpinCounter>().Method("Count", &SpinCounter::Count).Method("Finish", &SpinCounter::Finish);
}

}  // namespace tr
