#include "level_flow/register_finish_types.h"

#include "platform/core/type_registry.h"

namespace tr {

void RegisterFinishTypes() {
  [[maybe_unused]] auto& registry = TypeRegistry::Instance();
}

}  // namespace tr
