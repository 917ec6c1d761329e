/*
 * Declares a shop grid cell that holds only its look and its selected flag; which item it stands
 * for and whether that is owned stay with the shop window that drives it.
 */
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/ui/sprite.h"
#include "shop/shop_item.h"

namespace tr {

class Button;
class Image;

// One cell of a shop's grid.
class ShopView : public Component {
  TR_COMPONENT(ShopView)
 public:
  glm::vec4 _baseColor{1.0f};
  glm::vec4 _activeColor{1.0f, 0.72f, 0.18f, 1.0f};
  Ref<Image> _border;
  Ref<Image> _icon;
  Ref<Button> _button;
  Ref<GameObject> _lock;
  Ref<Button> _adsUnlock;
  Ref<GameObject> _randomSelection;

  void Describe(FieldVisitor& v) override;

  void Init(const AssetRef<Sprite>& ico, bool open);
  void SetSelected(bool selected);
  void SetRandomSelection(bool active);
  void SetLock(UnlockType type);
  EventList& OnClick();

  bool IsSelected() const { return selected; }
  bool IsRandomSelected() const;

 private:
  // Handed out by OnClick when the cell has no button, so callers can add listeners without a
  // check.
  EventList noButton;
  bool selected = false;
};

}  // namespace tr
