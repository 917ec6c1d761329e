#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/asset.h"
#include "platform/core/object.h"

namespace tr {

class GameObject;
class EventList;

// How a reference field finds its target on an object, and which targets it accepts.
// A reference names an object by id ("5", "5/Child/Path") and, when the object carries more
// than one component of the field's type, which of them by index among those ("5#1").
struct RefKind {
  const char* typeName;
  Object* (*fromObject)(GameObject&);
  bool (*accepts)(Object*);
  Object* (*nth)(GameObject&, int index);  // null when there is no such one
};

// The one description of a type's authored fields. A type lists its fields in Describe();
// the visitors behind this interface load them from JSON, copy them for instantiate, read and
// write them for the automation driver.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, bool& value) = 0;
  virtual void Visit(std::string_view name, int& value) = 0;
  virtual void Visit(std::string_view name, float& value) = 0;
  virtual void Visit(std::string_view name, std::string& value) = 0;
  virtual void Visit(std::string_view name, glm::vec2& value) = 0;
  virtual void Visit(std::string_view name, glm::vec3& value) = 0;
  virtual void Visit(std::string_view name, glm::vec4& value) = 0;  // colours too
  virtual void Visit(std::string_view name, glm::quat& value) = 0;  // authored as Euler degrees
  virtual void VisitRef(std::string_view name, RefBase& ref, const RefKind& kind) = 0;
  virtual void VisitAsset(std::string_view name, AssetRefBase& asset) = 0;
  virtual void VisitEvents(std::string_view name, EventList& events) = 0;
  // Nested values. BeginStruct returns false when the value is absent and should be skipped.
  virtual bool BeginStruct(std::string_view name) = 0;
  virtual void EndStruct() = 0;
  // Returns the element count to use; the caller resizes to it and visits each element
  // with an empty name between BeginElement and EndElement.
  virtual std::size_t BeginArray(std::string_view name, std::size_t currentSize) = 0;
  virtual void BeginElement(std::size_t index) = 0;
  virtual void EndElement() = 0;
  virtual void EndArray() = 0;
};

template <class T>
concept Describable = requires(T& t, FieldVisitor& v) { t.Describe(v); };

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<AssetRef<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> const RefKind& RefKindOf();

template <class T> void Field(FieldVisitor& v, std::string_view name, T& value) {
  if constexpr (std::is_enum_v<T>) {
    int raw = static_cast<int>(value);
    v.Visit(name, raw);
    value = static_cast<T>(raw);
  } else if constexpr (IsRef<T>::value) {
    v.VisitRef(name, value, RefKindOf<typename T::Type>());
  } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {  // AssetRef<T>, TemplateRef<T>
    v.VisitAsset(name, value);
  } else if constexpr (IsVector<T>::value) {
    std::size_t n = v.BeginArray(name, value.size());
    value.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      v.BeginElement(i);
      if constexpr (std::is_same_v<typename T::value_type, bool>) {
        bool b = value[i];
        Field(v, "", b);
        value[i] = b;
      } else {
        Field(v, "", value[i]);
      }
      v.EndElement();
    }
    v.EndArray();
  } else if constexpr (std::is_same_v<T, EventList>) {
    v.VisitEvents(name, value);
  } else if constexpr (Describable<T>) {
    if (v.BeginStruct(name)) {
      value.Describe(v);
      v.EndStruct();
    }
  } else {
    v.Visit(name, value);
  }
}

}  // namespace tr

#include "platform/core/game_object.h"

namespace tr {
template <class T> const char* RefTypeName() {
  if constexpr (std::is_same_v<T, GameObject>)
    return "GameObject";
  else if constexpr (requires { T::kTypeName; })
    return T::kTypeName;
  else
    return typeid(T).name();
}

template <class T> const RefKind& RefKindOf() {
  static const RefKind kind{
      RefTypeName<T>(),
      [](GameObject& go) -> Object* {
        if constexpr (std::is_same_v<T, GameObject>) {
          return &go;
        } else {
          return static_cast<Object*>(go.GetComponent<T>());
        }
      },
      [](Object* o) -> bool { return dynamic_cast<T*>(o) != nullptr; },
      [](GameObject& go, int index) -> Object* {
        if constexpr (std::is_same_v<T, GameObject>) {
          return index == 0 ? &go : nullptr;
        } else {
          std::vector<T*> all = go.GetComponents<T>();
          return index >= 0 && static_cast<std::size_t>(index) < all.size() ? static_cast<Object*>(all[index]) : nullptr;
        }
      }};
  return kind;
}
}  // namespace tr
