#include "services/register_services_types.h"

#include "platform/core/type_registry.h"

namespace tr {

void RegisterServicesTypes() {
  [[maybe_unused]] auto& registry = TypeRegistry::Instance();
}

}  // namespace tr
