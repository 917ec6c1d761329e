#pragma once
#include <string>

#include "persistence/progress_loader.h"
#include "persistence/skin_shop.h"
#include "platform/core/component.h"

namespace tr {

// The base of the appliers that show one shop's chosen item in the scene: applied at start and
// again whenever the shop screen leaves that shop's tab.
class AbstractSkinPicker : public Component {
  TR_COMPONENT(AbstractSkinPicker)
 public:
  virtual void UpdateSkin(int id);
  virtual std::string GetShopName() const { return "Unnamedd"; }

  void Start() override;
  void OnDisable() override;
  void TrySubscribe();

 protected:
  ProgressLoader<SkinShop>* shop = nullptr;
  bool isSubscribed = false;
};

}  // namespace tr
