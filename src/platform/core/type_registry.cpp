/*
 * Implements the lookups by type name, where an unknown name gives null.
 */
#include "platform/core/type_registry.h"

namespace tr {

// Built on the first call, so registration can run at any point of start-up, whatever the order of
// static initialisation.
TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
  auto it = components_.find(name);
  return it == components_.end() ? nullptr : &it->second;
}

const AssetType* TypeRegistry::FindAsset(std::string_view name) const {
  auto it = assets_.find(name);
  return it == assets_.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::ComponentNames() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : components_) names.push_back(name);
  return names;
}

}  // namespace tr
