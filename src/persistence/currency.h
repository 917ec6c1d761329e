#pragma once
#include <functional>
#include <string>

#include "platform/core/event.h"
#include "platform/sdk/analytics_sdk.h"

namespace tr {

// A named balance in the preferences, with an amount earned in the level in progress that is
// added to it on Commit.
class Currency {
 public:
  // Renders parameters for the log line; the analytics module installs the game's rendering.
  static std::function<std::string(const AnalyticsParams&)> paramsRenderer;

  Currency(std::string name, int defaultValue);

  int Value() const { return _value; }
  void SetValue(int value);
  int CurrentValue() const { return _levelValue; }
  void SetCurrentValue(int value);

  void Reset();
  void Commit();
  void Save();
  void UpdateActualValue();
  void SendCurrencyEvent(const std::string& category, const std::string& itemId, int value);

  Event<int> OnValueChange;  // raised with _value + _levelValue

 private:
  void RaiseChange() { OnValueChange.Invoke(_value + _levelValue); }

  std::string _name;
  int _value = 0;
  int _levelValue = 0;
};

}  // namespace tr
