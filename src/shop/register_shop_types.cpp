/*
 * Registers the two capture components, with BoxCapture's Capture method available by name, then
 * hands over to RegisterShopScreenTypes for the rest.
 */
#include "shop/register_shop_types.h"

#include "platform/core/type_registry.h"
#include "shop/box_capture.h"
#include "shop/register_shop_screen_types.h"
#include "shop/sprite_capture.h"

namespace tr {

void RegisterShopTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterComponent<SpriteCapture>();
  registry.RegisterComponent<BoxCapture>().Method("Capture", &BoxCapture::Capture);
  RegisterShopScreenTypes();
}

}  // namespace tr
