/*
 * Keeps a text in step with the diamond balance by subscribing to the currency's change event
 * while enabled. Start and OnEnable both show the balance and attach, and the isSubscribed_ flag
 * keeps the second call from adding a second listener.
 */
#include "ui/resource_presenter.h"

#include <string>

#include "level_flow/game_context.h"
#include "persistence/currency.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace tr {

namespace {
// Null when there is no game context or it holds no diamonds, so each caller checks the result.
Currency* DiamondBalance() {
  GameContext* context = GameContext::instance();
  return context ? context->Diamonds.get() : nullptr;
}
}  // namespace

void ResourcePresenter::Describe(FieldVisitor& v) { Field(v, "diamonds", diamonds); }

void ResourcePresenter::Start() {
  ShowBalance();
  Attach();
}

void ResourcePresenter::OnEnable() {
  if (DiamondBalance()) ShowBalance();
  Attach();
}

void ResourcePresenter::OnDisable() {
  if (!isSubscribed_) return;
  // With the balance already gone there is nothing to detach from, and only the flag is cleared.
  if (Currency* balance = DiamondBalance()) balance->OnValueChange.Remove(this, &ResourcePresenter::UpdateDiamonds);
  isSubscribed_ = false;
  Log::Info(gameObject().name() + " > unsub");
}

void ResourcePresenter::Attach() {
  Currency* balance = DiamondBalance();
  if (isSubscribed_ || !balance) return;
  balance->OnValueChange.Add(this, &ResourcePresenter::UpdateDiamonds);
  isSubscribed_ = true;
  Log::Info(gameObject().name() + " > sub");
}

void ResourcePresenter::ShowBalance() {
  if (Currency* balance = DiamondBalance()) UpdateDiamonds(balance->Value());
}

void ResourcePresenter::UpdateDiamonds(int count) { ForceSetText(std::to_string(count)); }

void ResourcePresenter::ForceSetText(std::string text) {
  if (diamonds) diamonds->SetText(std::move(text));
}

}  // namespace tr
