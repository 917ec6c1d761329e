/*
 * Keeps a saved balance and a separate amount for the current level, and tells listeners when
 * either changes. The level amount is not written to Prefs until Commit adds it to the balance.
 */
#include "persistence/currency.h"

#include <utility>
#include <variant>

#include "platform/core/log.h"
#include "platform/storage/key_value_store.h"

namespace tr {
namespace {

std::string RenderParams(const AnalyticsParams& params) {
  std::string text = "\n";
  for (const auto& [key, value] : params) {
    text += "[" + key + "] = ";
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>)
            text += v;
          else if constexpr (std::is_same_v<V, bool>)
            text += v ? "True" : "False";
          else
            text += std::to_string(v);
        },
        value);
    text += "\n";
  }
  return text;
}

}  // namespace

std::function<std::string(const AnalyticsParams&)> Currency::paramsRenderer = RenderParams;

Currency::Currency(std::string name, int defaultValue)
    : _name(std::move(name)), _value(Prefs::GetInt(_name, defaultValue)) {}

void Currency::SetValue(int value) {
  _value = value;
  RaiseChange();
  Save();
}

// Replaces the level amount, so callers pass the running total and not an increment.
void Currency::SetCurrentValue(int value) {
  _levelValue = value;
  RaiseChange();
}

void Currency::Reset() {
  _levelValue = 0;
  RaiseChange();
}

void Currency::Commit() {
  _value += _levelValue;
  // Zeroed before listeners run, so one that adds both amounts does not count it twice: 100 and 25
  // become 125 and 0.
  _levelValue = 0;
  RaiseChange();
  Save();
}

void Currency::Save() { Prefs::SetInt(_name, _value); }

void Currency::UpdateActualValue() {
  if (OnValueChange.HasListeners()) RaiseChange();
}

void Currency::SendCurrencyEvent(const std::string& category, const std::string& itemId, int value) {
  // soft_balance is the saved balance alone, without the uncommitted level amount.
  AnalyticsParams params{{"category", category}, {"item_id", itemId}, {"value", value}, {"soft_balance", _value}};
  AnalyticsSdk::LogEvent("soft_currency", params);
  Log::Info("[Curreny] " + (paramsRenderer ? paramsRenderer(params) : RenderParams(params)));
}

}  // namespace tr
