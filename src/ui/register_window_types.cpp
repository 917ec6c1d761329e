#include "ui/register_window_types.h"

#include "platform/core/type_registry.h"

namespace tr {

void RegisterWindowTypes() {
  [[maybe_unused]] auto& registry = TypeRegistry::Instance();
}

}  // namespace tr
