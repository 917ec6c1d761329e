#pragma once
#include <set>

#include "platform/core/event.h"

namespace tr {

// What the player owns in one shop and which item is chosen. Item 0 is owned from the start.
class SkinShop {
 public:
  bool IsAvalible(int id) const { return purchases.contains(id); }
  void ApplyCurrentSkin() {
    if (OnSkinChanged.HasListeners()) OnSkinChanged.Invoke(current);
  }

  int current = 0;
  std::set<int> purchases{0};
  Event<int> OnSkinChanged;  // not written to the file

  bool operator==(const SkinShop& other) const {
    return current == other.current && purchases == other.purchases;
  }
};

}  // namespace tr
