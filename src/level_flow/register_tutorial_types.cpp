#include "level_flow/register_tutorial_types.h"

#include "platform/core/type_registry.h"

namespace tr {

void RegisterTutorialTypes() {
  [[maybe_unused]] auto& registry = TypeRegistry::Instance();
}

}  // namespace tr
