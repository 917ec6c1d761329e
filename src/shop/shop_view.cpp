/*
 * Draws one grid cell's state by switching its optional parts: the shop window sets ownership
 * through Init, the choice through SetSelected and the random draw's highlight through
 * SetRandomSelection, and a part that is not wired is skipped.
 */
#include "shop/shop_view.h"

#include "platform/core/field_visitor.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace tr {

void ShopView::Describe(FieldVisitor& v) {
  Field(v, "_baseColor", _baseColor);
  Field(v, "_activeColor", _activeColor);
  Field(v, "_border", _border);
  Field(v, "_icon", _icon);
  Field(v, "_button", _button);
  Field(v, "_lock", _lock);
  Field(v, "_adsUnlock", _adsUnlock);
  Field(v, "_randomSelection", _randomSelection);
}

// Also drops any selection, so a cell that is won and initialised again has to be selected
// afterwards.
void ShopView::Init(const AssetRef<Sprite>& ico, bool open) {
  if (_icon) {
    _icon->sprite = ico;
    _icon->gameObject().SetActive(open);
  }
  if (_border) _border->color = _baseColor;
  selected = false;
  if (_lock) _lock->SetActive(!open);
}

void ShopView::SetSelected(bool value) {
  selected = value;
  if (_border) _border->color = value ? _activeColor : _baseColor;
}

void ShopView::SetRandomSelection(bool active) {
  if (_randomSelection) _randomSelection->SetActive(active);
}

bool ShopView::IsRandomSelected() const { return _randomSelection && _randomSelection->activeSelf(); }

void ShopView::SetLock(UnlockType type) {
  // RANDOM and FREE items keep the lock as Init left it.
  if (type != UnlockType::ADS) return;
  if (_lock) _lock->SetActive(false);
  if (_adsUnlock) _adsUnlock->gameObject().SetActive(true);
}

EventList& ShopView::OnClick() { return _button ? _button->onClick : noButton; }

}  // namespace tr
