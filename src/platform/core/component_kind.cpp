/*
 * Answers "is this component a T?" from a process-wide table with one row for each asked-for type
 * and one cell for each component class. A look-up finds the component's kind, reads the row and
 * comes to Learn only when the cell is missing or 0.
 */
#include "platform/core/component_kind.h"

#include <typeindex>
#include <unordered_map>

#include "platform/core/component.h"

namespace tr {
namespace {
// Indexed by query, then by kind: 0 not known yet, 1 is one, -1 is not.
std::vector<std::vector<std::int8_t>>& Table() {
  static std::vector<std::vector<std::int8_t>> table;
  return table;
}
}  // namespace

int ComponentKind::NextQuery() {
  Table().emplace_back();
  return static_cast<int>(Table().size()) - 1;
}

int ComponentKind::KindOf(const Component& component) {
  if (component.kind_ >= 0) return component.kind_;
  static std::unordered_map<std::type_index, int> kinds;
  // The size is taken before the insertion, so the first class gets 0 and the next 1.
  auto [it, added] = kinds.try_emplace(std::type_index(typeid(component)), static_cast<int>(kinds.size()));
  component.kind_ = it->second;
  return component.kind_;
}

const std::vector<std::int8_t>& ComponentKind::Row(int query) { return Table()[static_cast<std::size_t>(query)]; }

bool ComponentKind::Learn(int query, int kind, bool is) {
  auto& row = Table()[static_cast<std::size_t>(query)];
  if (row.size() <= static_cast<std::size_t>(kind)) row.resize(static_cast<std::size_t>(kind) + 1, 0);
  row[static_cast<std::size_t>(kind)] = is ? 1 : -1;
  return is;
}

}  // namespace tr
