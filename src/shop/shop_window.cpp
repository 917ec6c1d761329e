/*
 * Sells and equips the items of one shop. The first Open builds a grid with one slot per item and
 * ties it to the shop's saved record; owned cells take clicks, and a click stores the choice.
 * GetRandomSkin draws an unowned item, stores it, takes the price and starts ShowRandom, which
 * plays the highlight and then makes the item the current one. Item ids index the content list and
 * the cells and are what the record stores, so the order of the list must hold.
 */
#include "shop/shop_window.h"

#include <algorithm>
#include <cctype>

#include "level_flow/game_context.h"
#include "level_flow/level_manager.h"
#include "persistence/currency.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/math/random.h"
#include "platform/sdk/analytics_sdk.h"
#include "shop/shop_adapter.h"

namespace tr {
namespace {

constexpr float kStep = 0.1f;

}  // namespace

std::string LowerName(const GameObject& object) {
  std::string name = object.name();
  // The unsigned char parameter matters: std::tolower is undefined for most negative values, which
  // a plain char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

void ShopWindow::Describe(FieldVisitor& v) {
  Field(v, "startPrice", startPrice);
  Field(v, "priseDelta", priseDelta);
  Field(v, "grid", grid);
  Field(v, "content", content);
  Field(v, "prefab", prefab);
}

void ShopWindow::Open(IShopWindow& shopWindow) {
  // Runs on the first opening only. If InitGrid finds no context or no content, provider stays
  // null and the price, purchase and saving steps are skipped.
  if (!root) {
    root = &shopWindow;
    InitGrid();
  }
  UpdatePrice();
  gameObject().SetActive(true);
}

void ShopWindow::Close() {
  gameObject().SetActive(false);
  if (provider) provider->Data().ApplyCurrentSkin();
}

void ShopWindow::InitGrid() {
  GameContext* context = GameContext::instance();
  if (!context || !content) {
    Log::Error("[WARN] The shop window " + gameObject().name() + " has no game context or no item list");
    return;
  }
  provider = &context->GetShop(content->ShopName());
  const std::vector<ShopItemView>& views = content->Items();
  Transform* parent = grid ? &grid->transform() : &transform();
  for (std::size_t i = 0; i < views.size(); ++i) {
    int id = static_cast<int>(i);
    ShopView* cell = prefab ? Instantiate(prefab, parent) : nullptr;
    // A slot is added even without a cell, so that an item's id stays its index.
    items.emplace_back(cell);
    if (!cell) continue;
    bool owned = provider->Data().IsAvalible(id);
    cell->Init(views[i].ico, owned);
    if (owned) ListenToCell(id);
  }
  SetCurrentItem(provider->Data().current);
  isInited = true;
}

void ShopWindow::ListenToCell(int id) {
  // Called once per cell, when it is found owned or when it is won; a second call would make one
  // click count twice.
  if (ShopView* cell = Cell(id)) cell->OnClick().AddListener(*this, [this, id](const EventArg&) { OnOpenItemClick(id); });
}

ShopView* ShopWindow::Cell(int id) const {
  if (id < 0 || id >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<std::size_t>(id)].Get();
}

int ShopWindow::PriceFor(const SkinShop& record) const {
  // The first item in the record adds nothing to the price: with the defaults 100 and 10, one
  // owned item gives 100 and three give 120.
  return startPrice + priseDelta * (static_cast<int>(record.purchases.size()) - 1);
}

void ShopWindow::UpdatePrice() {
  if (!provider) return;
  currentPrice = PriceFor(provider->Data());
  if (root) root->UpdatePrice(currentPrice);
}

bool ShopWindow::IsPurchaseAvalible(int money) const {
  GameContext* context = GameContext::instance();
  if (!context || !content) return false;
  // Goes through the context, not provider, because this can be asked before the tab's first
  // opening has set provider.
  return money >= PriceFor(context->GetShop(content->ShopName()).Data());
}

void ShopWindow::SetCurrentItem(int id) {
  if (ShopView* cell = Cell(currentItem)) cell->SetSelected(false);
  // Ids past the end fall back to the last cell: 20 with 12 cells gives 11. An empty grid gives
  // -1, for which Cell returns null.
  id = std::min(id, static_cast<int>(items.size()) - 1);
  currentItem = id;
  if (ShopView* cell = Cell(id)) cell->SetSelected(true);
}

void ShopWindow::SaveCurrentItem(int id) {
  SetCurrentItem(id);
  if (!provider) return;
  provider->Data().current = id;
  provider->Save();
}

void ShopWindow::OnOpenItemClick(int id) {
  SaveCurrentItem(id);
  TrackItemAction("equip", id);
}

void ShopWindow::GetRandomSkin() {
  if (!root || !provider || !content) return;
  // Set by ShowRandom until its highlight ends, so a second purchase cannot start meanwhile.
  if (isOpening) {
    root->ShowMessage("OPENING...");
    return;
  }
  Currency& diamonds = root->Diamonds();
  if (diamonds.Value() < currentPrice) {
    root->ShowMessage("NOT ENOUGTH GEMS");
    return;
  }
  SkinShop& record = provider->Data();
  std::vector<int> unopened;
  for (int id = 0; id < static_cast<int>(content->Items().size()); ++id)
    if (!record.IsAvalible(id)) unopened.push_back(id);
  if (unopened.empty()) {
    root->ShowMessage("NOTHING TO OPEN");
    return;
  }
  int id = unopened[static_cast<std::size_t>(Random::Range(0, static_cast<int>(unopened.size())))];
  // The first unlock in the finish cubes' shop is always the same showpiece.
  if (content->ShopName() == CUBES_FINISH && record.purchases.size() == 1 &&
      std::find(unopened.begin(), unopened.end(), 8) != unopened.end())
    id = 8;
  int price = currentPrice;

  // The item is stored before the diamonds are taken, each in its own store: a process killed
  // between the two writes leaves the player with the item and the diamonds, never charged for
  // nothing.
  record.purchases.insert(id);
  provider->Save();
  if (afterPurchaseStored) afterPurchaseStored();
  diamonds.SetValue(diamonds.Value() - price);

  GameContext* context = GameContext::instance();
  Component* host = context ? static_cast<Component*>(context) : this;
  // unopened was gathered before the purchase and so still holds id, which HighlightPath needs to
  // find its start.
  host->StartRoutine(ShowRandom(Ref<ShopWindow>(this), provider, id, unopened));

  diamonds.SendCurrencyEvent("buy", content->GetItemName(id), -price);
  UpdatePrice();
  root->TrackShopAction("get_random");
  TrackItemAction("get", id);
}

std::vector<int> ShopWindow::HighlightPath(int target, const std::vector<int>& unopened) {
  std::vector<int> path;
  auto found = std::find(unopened.begin(), unopened.end(), target);
  if (found == unopened.end()) return {target};
  int n = static_cast<int>(unopened.size());
  int start = static_cast<int>(found - unopened.begin());
  // Steps backwards through the list with wrap-around; adding n makes up for % giving a negative
  // result. With {2, 5, 8} and target 5 the path is 5, 2, 8, 5, 2, 8, 5.
  for (int j = 0; j < RANDOM_JUMPS; ++j) path.push_back(unopened[static_cast<std::size_t>(((start - j) % n + n) % n)]);
  return path;
}

// Hosted by the game context, so closing the screen does not stop it. The window may be gone
// when it ends (a scene reload): the won item is then chosen in the record alone.
Routine ShopWindow::ShowRandom(Ref<ShopWindow> window, ProgressLoader<SkinShop>* record, int target,
                               std::vector<int> unopened) {
  auto finish = [&] {
    if (window) {
      window->isOpening = false;
      window->OpenRandomComplete(target);
    } else {
      record->Data().current = target;
      record->Save();
    }
  };
  if (window) window->isOpening = true;
  // The last locked item leaves nothing to choose between, so the highlight is skipped.
  if (unopened.size() < 2) {
    finish();
    co_return;
  }
  std::vector<int> path = HighlightPath(target, unopened);
  int lit = path[RANDOM_JUMPS - 1];
  for (int k = RANDOM_JUMPS - 1; k >= 0; --k) {
    // Checked anew after every wait, as the window can be destroyed during one.
    if (window) {
      if (ShopView* cell = window->Cell(lit)) cell->SetRandomSelection(false);
    }
    co_await WaitForSecondsRealtime{kStep};
    lit = path[static_cast<std::size_t>(k)];
    if (window) {
      if (ShopView* cell = window->Cell(lit)) cell->SetRandomSelection(true);
    }
    // The path is walked from its end to the target while the pauses grow: lit for 0.1 s at k = 6
    // up to 0.7 s at k = 0, plus 0.1 s dark each time, about 3.5 s in all.
    co_await WaitForSecondsRealtime{static_cast<float>(RANDOM_JUMPS - k) * kStep};
  }
  if (window) {
    if (ShopView* cell = window->Cell(lit)) cell->SetRandomSelection(false);
  }
  finish();
}

void ShopWindow::OpenRandomComplete(int openedSkin) {
  if (ShopView* cell = Cell(openedSkin)) {
    const std::vector<ShopItemView>& views = content->Items();
    cell->Init(views[static_cast<std::size_t>(openedSkin)].ico, true);
    ListenToCell(openedSkin);
  }
  // Init above clears the cell's selection, so this has to come after it.
  SaveCurrentItem(openedSkin);
}

void ShopWindow::TrackItemAction(const std::string& action, int id) {
  if (!content) return;
  const std::vector<ShopItemView>& views = content->Items();
  bool random = id >= 0 && id < static_cast<int>(views.size()) &&
                views[static_cast<std::size_t>(id)].unlockType == UnlockType::RANDOM;
  AnalyticsParams params{{"action", action},
                         {"item_type", LowerName(gameObject())},
                         {"item_id", content->GetItemName(id)},
                         {"source", random ? "soft_random" : "free"}};
  AnalyticsSdk::LogEvent("item_action", params);
  Log::Info("[Item action] " + LevelManager::ExtractData(params));
}

}  // namespace tr
