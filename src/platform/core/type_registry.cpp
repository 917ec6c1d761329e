/*
 * Looks up component and asset types by name. A component type stores its base as a name, which is
 * resolved through the registry at each step of the walk up the chain. Unknown names give null,
 * and found pointers refer to the registry's own entries.
 */
#include "platform/core/type_registry.h"

namespace tr {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

namespace {
// Deeper than any real class tree; stops a base chain that loops by mistake.
constexpr int kMaxBaseDepth = 32;
}  // namespace

// Starts at the type itself, so a derived type's method hides its base's method of the same name.
const MethodInvoker* ComponentType::FindMethod(std::string_view method) const {
  const ComponentType* type = this;
  for (int depth = 0; type && depth < kMaxBaseDepth; ++depth, type = type->Base()) {
    auto it = type->methods.find(method);
    if (it != type->methods.end()) return &it->second;
  }
  return nullptr;
}

bool ComponentType::IsA(std::string_view typeName) const {
  const ComponentType* type = this;
  for (int depth = 0; type && depth < kMaxBaseDepth; ++depth, type = type->Base())
    if (type->name == typeName) return true;
  return false;
}

// A base that isn't registered ends the chain just as an empty one does.
const ComponentType* ComponentType::Base() const {
  return base.empty() ? nullptr : TypeRegistry::Instance().FindType(base);
}

// Abstract types count as not found here; FindType returns them.
const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
  const ComponentType* type = FindType(name);
  return type && !type->IsAbstract() ? type : nullptr;
}

const ComponentType* TypeRegistry::FindType(std::string_view name) const {
  auto it = components_.find(name);
  return it == components_.end() ? nullptr : &it->second;
}

bool TypeRegistry::IsA(std::string_view typeName, std::string_view baseName) const {
  // Equal names match even when neither is registered.
  if (typeName == baseName) return true;
  const ComponentType* type = FindType(typeName);
  return type && type->IsA(baseName);
}

const AssetType* TypeRegistry::FindAsset(std::string_view name) const {
  auto it = assets_.find(name);
  return it == assets_.end() ? nullptr : &it->second;
}

// Abstract types are listed too.
std::vector<std::string> TypeRegistry::ComponentNames() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : components_) names.push_back(name);
  return names;
}

}  // namespace tr
