/*
 * Makes PathCreator known to the shared TypeRegistry when RegisterPathTypes is called.
 */
#include "platform/paths/register_path_types.h"

#include "platform/core/type_registry.h"
#include "platform/paths/path_creator.h"

namespace tr {

void RegisterPathTypes() { TypeRegistry::Instance().RegisterComponent<PathCreator>(); }

}  // namespace tr
