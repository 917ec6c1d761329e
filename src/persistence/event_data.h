#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tr {

// One analytics event kept for later: its parameters in the order they were added.
class EventData {
 public:
  using Value = std::variant<int, std::string>;

  bool IsFull() const { return !parameters.empty(); }
  // Adds the key, or replaces its value in place.
  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

  std::vector<std::pair<std::string, Value>> parameters;

  bool operator==(const EventData&) const = default;
};

}  // namespace tr
