/*
 * Looks up event parameters by a linear scan, so setting a key again keeps its first position and
 * takes the latest value.
 */
#include "persistence/event_data.h"

namespace tr {

void EventData::Set(std::string_view key, Value value) {
  for (auto& [k, v] : parameters) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  parameters.emplace_back(std::string(key), std::move(value));
}

const EventData::Value* EventData::Find(std::string_view key) const {
  for (const auto& [k, v] : parameters)
    if (k == key) return &v;
  return nullptr;
}

}  // namespace tr
