#include "shop/register_shop_types.h"

#include "platform/core/type_registry.h"

namespace tr {

void RegisterShopTypes() {
  [[maybe_unused]] auto& registry = TypeRegistry::Instance();
}

}  // namespace tr
