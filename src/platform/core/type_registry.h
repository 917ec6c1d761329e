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
  std::string base;  // the registered base type's name, or empty
  std::function<std::unique_ptr<Component>()> create;  // empty for an abstract base
  std::map<std::string, MethodInvoker, std::less<>> methods;

  // The type's own method, else the nearest base's: a method registered on `Window` serves
  // every window.
  const MethodInvoker* FindMethod(std::string_view method) const;
  // This type or one of its registered bases is `typeName`.
  bool IsA(std::string_view typeName) const;
  const ComponentType* Base() const;
  bool IsAbstract() const { return !create; }
};

// The object an argument names, as the parameter's type: the game object itself, or its
// component of that type (a component argument stands for its object's component too).
template <class P> P* ObjectArgument(const EventArg& arg) {
  const Ref<Object>* ref = std::get_if<Ref<Object>>(&arg);
  Object* object = ref ? ref->Get() : nullptr;
  if (!object) return nullptr;
  if (auto* exact = dynamic_cast<P*>(object)) return exact;
  GameObject* owner = dynamic_cast<GameObject*>(object);
  if (!owner)
    if (auto* component = dynamic_cast<Component*>(object)) owner = &component->gameObject();
  if constexpr (std::is_base_of_v<Component, P>)
    return owner ? owner->GetComponent<P>() : nullptr;
  else
    return nullptr;
}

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
    // Names the registered base class, whose methods T inherits and whose name an authored
    // list (or a template override) may use for T.
    template <class B> ComponentBuilder& Base() {
      static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
      type_.base = B::kTypeName;
      return *this;
    }
    ComponentBuilder& Method(std::string name, void (T::*method)()) {
      type_.methods[std::move(name)] = [method](Component& c, const EventArg&) { (static_cast<T&>(c).*method)(); };
      return *this;
    }
    template <class A>
    ComponentBuilder& Method(std::string name, void (T::*method)(A)) {
      using Plain = std::remove_cvref_t<A>;
      type_.methods[std::move(name)] = [method](Component& c, const EventArg& arg) {
        Plain value{};
        if constexpr (std::is_pointer_v<Plain>) {
          value = ObjectArgument<std::remove_cv_t<std::remove_pointer_t<Plain>>>(arg);
        } else {
          if (const Plain* given = std::get_if<Plain>(&arg)) value = *given;
          if constexpr (std::is_same_v<Plain, float>)
            if (const int* i = std::get_if<int>(&arg)) value = static_cast<float>(*i);
        }
        (static_cast<T&>(c).*method)(value);
      };
      return *this;
    }

   private:
    ComponentType& type_;
  };

  template <class T> ComponentBuilder<T> RegisterComponent() {
    ComponentType& type = components_[T::kTypeName];
    type.name = T::kTypeName;
    type.create = [] { return std::make_unique<T>(); };
    return ComponentBuilder<T>(type);
  }
  // A base class that is never added itself (abstract in C++ or by design): it carries
  // methods for its subclasses and may be named in authored lists.
  template <class T> ComponentBuilder<T> RegisterBase() {
    ComponentType& type = components_[T::kTypeName];
    type.name = T::kTypeName;
    type.create = nullptr;
    return ComponentBuilder<T>(type);
  }

  template <class T> void RegisterAsset() {
    AssetType& type = assets_[T::kTypeName];
    type.name = T::kTypeName;
    type.create = [] { return std::make_shared<T>(); };
  }

  // A type that assets may add to an object (abstract bases are not).
  const ComponentType* FindComponent(std::string_view name) const;
  // Any registered type, abstract bases included.
  const ComponentType* FindType(std::string_view name) const;
  // `typeName` is `baseName` or derives from it through registered bases.
  bool IsA(std::string_view typeName, std::string_view baseName) const;
  const AssetType* FindAsset(std::string_view name) const;
  std::vector<std::string> ComponentNames() const;

 private:
  std::map<std::string, ComponentType, std::less<>> components_;
  std::map<std::string, AssetType, std::less<>> assets_;
};

// The engine core's own types.
void RegisterCoreTypes();

}  // namespace tr
