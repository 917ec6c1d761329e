/*
 * Runs the shop screen as a frame around one open shop tab at a time. OpenTab swaps tabs and
 * passes this screen to the new shop as its IShopWindow, through which the shop reaches the purse,
 * shows its price and messages and reports actions. currentTab outlives Close while currentShop
 * does not, so Open can ask the remembered tab to select itself again. The purse belongs to the
 * game context and is looked up on first need.
 */
#include "shop/shop_root.h"

#include "level_flow/game_context.h"
#include "level_flow/level_manager.h"
#include "persistence/currency.h"
#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_tweens.h"
#include "services/ad_manager.h"
#include "shop/shop_window.h"
#include "shop/window_tab.h"

namespace tr {

void ShopRoot::Describe(FieldVisitor& v) {
  Window::Describe(v);
  Field(v, "adsReward", adsReward);
  Field(v, "priceText", priceText);
  Field(v, "noGems", noGems);
  Field(v, "noCoinsTarget", noCoinsTarget);
  Field(v, "currentTab", currentTab);
}

// Keeps the pointer once found; until then each call looks again, so a context that appears late
// is still picked up.
void ShopRoot::TakeDiamonds() {
  if (diamonds) return;
  if (GameContext* context = GameContext::instance()) diamonds = context->Diamonds.get();
}

Currency& ShopRoot::Diamonds() {
  TakeDiamonds();
  if (!diamonds) {
    // No context (a screen tried on its own): an empty purse that is never saved over anything.
    static Currency none("", 0);
    // Reset on each call, because the static purse is shared and would otherwise carry an earlier
    // credit into the next call.
    none.SetCurrentValue(0);
    return none;
  }
  return *diamonds;
}

void ShopRoot::Open() {
  TakeDiamonds();
  gameObject().SetActive(true);
  if (currentTab) currentTab->ForceSelectTab();
  ReportOpen();
}

void ShopRoot::Close() {
  gameObject().SetActive(false);
  ReportClosed();
  TryDeselectTab();
  // Forgotten so that OpenTab does not take the same shop for already open when the screen is
  // shown again.
  currentShop = nullptr;
}

void ShopRoot::OpenTab(WindowTab& tab) {
  if (tab.Shop.Get() == currentShop.Get()) {
    Log::Error("Tab already open");
    return;
  }
  // Must run before the two assignments: it closes and deselects what currentShop and currentTab
  // still point to.
  TryDeselectTab();
  currentTab = &tab;
  currentShop = tab.Shop;
  if (currentShop) currentShop->Open(*this);
  TrackShopAction("open");
}

void ShopRoot::TryDeselectTab() {
  if (currentShop) currentShop->Close();
  if (currentTab) currentTab->DeselectTab();
}

void ShopRoot::GetRandomSkin() {
  if (currentShop) currentShop->GetRandomSkin();
}

void ShopRoot::MoreDiamonds() {
  AdManager* ads = AdManager::Instance.Get();
  if (!ads) {
    Log::Error("[WARN] No ad manager: no advert for more diamonds");
    return;
  }
  Ref<ShopRoot> self(this);
  ads->ShowRewarded(
      [self] {
        // The advert may end after the screen is gone, so self is checked first. With 30 diamonds
        // and the default reward of 50 the purse ends at 80.
        if (!self) return;
        Currency& purse = self->Diamonds();
        purse.SetValue(purse.Value() + self->adsReward);
        purse.SendCurrencyEvent("ad_watch", self->Section(), self->adsReward);
        self->TrackShopAction("get_soft");
      },
      MORE_GEMS);
}

void ShopRoot::TriggerWin() {
  // Asks the remembered tab's shop, since currentShop is null while the screen is closed.
  if (!currentTab || !currentTab->Shop) return;
  if (currentTab->Shop->IsPurchaseAvalible(Diamonds().Value())) Open();
}

void ShopRoot::UpdatePrice(int price) {
  if (priceText) priceText->text = std::to_string(price);
}

std::string ShopRoot::Section() const { return currentShop ? LowerName(currentShop->gameObject()) : std::string(); }

void ShopRoot::TrackShopAction(const std::string& action) {
  AnalyticsParams params{{"action", action}, {"section", Section()}};
  AnalyticsSdk::LogEvent("shop_action", params);
  Log::Info("[ShopAction] " + LevelManager::ExtractData(params));
}

// A copy of the message template flies to the target and fades out; several may fly at once.
void ShopRoot::ShowMessage(const std::string& text) {
  if (!noGems) return;
  Transform& original = noGems->transform();
  GameObject* flying = Instantiate(noGems->gameObject(), original.parent());
  flying->transform().SetSiblingIndex(original.GetSiblingIndex());
  Text* copy = flying->GetComponent<Text>();
  copy->text = text;
  flying->SetActive(true);

  TweenFade(*copy, 0.0f, 0.0f)->SetUpdate(true).SetOwner(*flying);
  TweenFade(*copy, 1.0f, 1.0f)->SetUpdate(true).SetOwner(*flying);

  // Without a target the copy is moved to where it already is, so it only fades.
  glm::vec3 target = noCoinsTarget ? noCoinsTarget->transform().position() : flying->transform().position();
  auto move = TweenMove(flying->transform(), target, 1.0f);
  auto fade = TweenFade(*copy, 0.0f, 1.0f);
  fade->SetDelay(0.7f);
  auto sequence = TweenManager::Main().CreateSequence();
  sequence->Append(move).Join(fade);
  Ref<GameObject> self(flying);
  sequence->SetUpdate(true).SetOwner(*flying).OnComplete([self] {
    if (self) Destroy(self);
  });
}

}  // namespace tr
