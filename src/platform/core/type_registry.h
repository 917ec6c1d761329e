/*
 * Maps type names to factories and, for components, method names to callable wrappers, so that
 * data can create objects and call methods by name. Registering a component returns a builder that
 * adds its methods to the stored entry. The entries sit in std::map, whose nodes don't move, so
 * pointers and builder references to them stay valid as more types are added.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/event_arg.h"

namespace tr {

using MethodInvoker = std::function<void(Component&, const EventArg&)>;

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  // The transparent comparison lets a string_view be looked up without building a std::string.
  std::map<std::string, MethodInvoker, std::less<>> methods;
  const MethodInvoker* FindMethod(std::string_view method) const {
    auto it = methods.find(method);
    return it == methods.end() ? nullptr : &it->second;
  }
};

struct AssetType {
  std::string name;
  std::function<std::shared_ptr<Asset>()> create;
};

// Every component and data-asset type the assets may name, with the methods that authored
// event lists (button clicks, animation events) may call.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <class T> class ComponentBuilder {
   public:
    explicit ComponentBuilder(ComponentType& type) : type_(type) {}
    ComponentBuilder& Method(std::string name, void (T::*method)()) {
      // The component passed in must really be a T, since the static_cast doesn't check.
      type_.methods[std::move(name)] = [method](Component& c, const EventArg&) { (static_cast<T&>(c).*method)(); };
      return *this;
    }
    template <class A>
    ComponentBuilder& Method(std::string name, void (T::*method)(A)) {
      using Plain = std::remove_cvref_t<A>;
      type_.methods[std::move(name)] = [method](Component& c, const EventArg& arg) {
        // An argument of another type leaves this default value, so the method is still called,
        // with 0 or an empty value.
        Plain value{};
        if (const Plain* given = std::get_if<Plain>(&arg)) value = *given;
        // Authored whole numbers may arrive as int: 3 is passed to a float method as 3.0f.
        if constexpr (std::is_same_v<Plain, float>)
          if (const int* i = std::get_if<int>(&arg)) value = static_cast<float>(*i);
        (static_cast<T&>(c).*method)(value);
      };
      return *this;
    }

   private:
    ComponentType& type_;
  };

  template <class T> ComponentBuilder<T> RegisterComponent() {
    // Registering a name again reuses its entry: the factory is replaced, and methods added before
    // remain.
    ComponentType& type = components_[T::kTypeName];
    type.name = T::kTypeName;
    type.create = [] { return std::make_unique<T>(); };
    return ComponentBuilder<T>(type);
  }

  template <class T> void RegisterAsset() {
    AssetType& type = assets_[T::kTypeName];
    type.name = T::kTypeName;
    type.create = [] { return std::make_shared<T>(); };
  }

  const ComponentType* FindComponent(std::string_view name) const;
  const AssetType* FindAsset(std::string_view name) const;
  std::vector<std::string> ComponentNames() const;

 private:
  std::map<std::string, ComponentType, std::less<>> components_;
  std::map<std::string, AssetType, std::less<>> assets_;
};

// The engine core's own types.
void RegisterCoreTypes();

}  // namespace tr
