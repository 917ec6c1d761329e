#include "ui/register_screen_types.h"

#include "platform/core/type_registry.h"

namespace tr {

void RegisterScreenTypes() {
  [[maybe_unused]] auto& registry = TypeRegistry::Instance();
}

}  // namespace tr
