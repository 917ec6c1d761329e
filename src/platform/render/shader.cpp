/*
 * Interns property names: each new name gets the next index into a vector, and a map finds that
 * index again. The first name gets 0, the second 1, and repeating the first returns 0.
 */
#include "platform/render/shader.h"

#include <map>
#include <vector>

namespace tr {
namespace {
struct PropertyIds {
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names;
};
PropertyIds& Ids() {
  static PropertyIds ids;
  return ids;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
  PropertyIds& table = Ids();
  if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
  int id = static_cast<int>(table.names.size());
  table.names.emplace_back(name);
  table.ids.emplace(std::string(name), id);
  return id;
}

// The reference lasts only until a new name is registered, as growth can move the strings. An
// unknown id yields an empty string.
const std::string& Shader::PropertyName(int id) {
  static const std::string unknown;
  const PropertyIds& table = Ids();
  if (id < 0 || id >= static_cast<int>(table.names.size())) return unknown;
  return table.names[static_cast<std::size_t>(id)];
}

}  // namespace tr
