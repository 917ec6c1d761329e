/*
 * Registers the Template asset type with the shared type registry.
 */
#include "platform/core/template.h"
#include "platform/core/type_registry.h"

namespace tr {

void RegisterCoreTypes() { TypeRegistry::Instance().RegisterAsset<Template>(); }

}  // namespace tr
