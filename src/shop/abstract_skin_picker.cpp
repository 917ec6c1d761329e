/*
 * Connects a scene object to one shop's record: Start finds the shop by the name a subclass gives,
 * applies the current item through the virtual UpdateSkin, then subscribes so that later changes
 * take the same path.
 */
#include "shop/abstract_skin_picker.h"

#include "level_flow/game_context.h"
#include "platform/core/log.h"

namespace tr {

void AbstractSkinPicker::UpdateSkin(int) { Log::Info("OLD"); }

void AbstractSkinPicker::Start() {
  GameContext* context = GameContext::instance();
  if (!context) {
    Log::Info(gameObject().name() + ": no game context, the chosen skin is not shown");
    return;
  }
  // A borrowed pointer to the context's loader; nothing here frees it.
  shop = &context->GetShop(GetShopName());
  UpdateSkin(shop->Data().current);
  TrySubscribe();
}

void AbstractSkinPicker::TrySubscribe() {
  // Calling this again is harmless: the flag stops a second subscription, which would apply each
  // change twice.
  if (isSubscribed || !shop || !GameContext::instance()) return;
  shop->Data().OnSkinChanged.Add(this, &AbstractSkinPicker::UpdateSkin);
  isSubscribed = true;
}

// isSubscribed stays set: a re-enabled applier does not subscribe again.
void AbstractSkinPicker::OnDisable() {
  if (isSubscribed && shop) shop->Data().OnSkinChanged.Remove(this, &AbstractSkinPicker::UpdateSkin);
}

}  // namespace tr
