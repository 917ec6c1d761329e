#include "ui/register_menu_types.h"

#include "platform/core/type_registry.h"

namespace tr {

void RegisterMenuTypes() {
  [[maybe_unused]] auto& registry = TypeRegistry::Instance();
}

}  // namespace tr
