#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace tr {

// A hierarchy kept outside the world as the source of copies (a cube, the player, a chunk).
class Template : public Asset {
  TR_ASSET(Template)
 public:
  std::vector<std::unique_ptr<GameObject>> objects;  // the root first
  GameObject* root() const { return objects.empty() ? nullptr : objects.front().get(); }
};

// A template whose root carries a T (any template for T = GameObject). The asset that names
// it fails to load, with the usual one line naming file, object and field, when the root
// lacks the component; Instantiate(ref) then hands back the copy's T.
template <class T>
class TemplateRef : public AssetRefBase {
 public:
  TemplateRef() = default;
  // Set by code, as an AssetRef is: checked where it is used (Root() is null when the root
  // lacks a T), since code may hold a template that is still being built.
  TemplateRef(std::shared_ptr<Template> tmpl) { asset_ = std::move(tmpl); }
  TemplateRef(const AssetRef<Template>& tmpl) : TemplateRef(tmpl.Shared()) {}

  Template* Get() const { return static_cast<Template*>(asset_.get()); }
  Template* operator->() const { return Get(); }
  Template& operator*() const { return *Get(); }
  std::shared_ptr<Template> Shared() const { return std::static_pointer_cast<Template>(asset_); }
  explicit operator bool() const { return asset_ != nullptr; }
  // The template's own root and its T: the source of copies, never a live object.
  GameObject* root() const { return asset_ ? Get()->root() : nullptr; }
  // The root, or MissingObjectError when no template is set.
  GameObject& RequireRoot() const {
    if (!root()) throw MissingObjectError("No template is set where a template is needed");
    return *root();
  }
  // The root's T, or MissingObjectError when there is none (a template set by code).
  T& RequireT() const
    requires(!std::is_same_v<T, GameObject>)
  {
    RequireRoot();
    T* found = Root();
    if (!found) throw MissingObjectError((path().empty() ? std::string("A template") : path()) + " has no " + T::kTypeName + " on its root");
    return *found;
  }
  T* Root() const {
    GameObject* go = root();
    if constexpr (std::is_same_v<T, GameObject>)
      return go;
    else
      return go ? go->GetComponent<T>() : nullptr;
  }

  bool Accepts(const Asset& asset) const override {
    const auto* tmpl = dynamic_cast<const Template*>(&asset);
    if (!tmpl || !tmpl->root()) return false;
    if constexpr (std::is_same_v<T, GameObject>)
      return true;
    else
      return tmpl->root()->GetComponent<T>() != nullptr;
  }
  std::string_view ExpectedType() const override {
    if constexpr (std::is_same_v<T, GameObject>) {
      return "template";
    } else {
      static const std::string expected = std::string("template with ") + T::kTypeName + " on its root";
      return expected;
    }
  }
  friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.asset_ == b.asset_; }
};

// The copy's component that stands where `original` stood on the copied root.
template <class T> T* Counterpart(const T& original, const GameObject& copy) {
  std::vector<T*> sources = original.gameObject().template GetComponents<T>();
  std::vector<T*> copies = copy.GetComponents<T>();
  for (std::size_t i = 0; i < sources.size() && i < copies.size(); ++i)
    if (sources[i] == &original) return copies[i];
  return copies.empty() ? nullptr : copies.front();
}

// Copies of a typed template, or of the object a component sits on, returning the copy's T.
template <class T> T* Instantiate(const TemplateRef<T>& tmpl, Transform* parent = nullptr) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return Engine::Current().Instantiate(tmpl.RequireRoot(), parent);
  } else {
    const T& source = tmpl.RequireT();
    return Counterpart(source, *Engine::Current().Instantiate(tmpl.RequireRoot(), parent));
  }
}
template <class T>
T* Instantiate(const TemplateRef<T>& tmpl, const glm::vec3& position, const glm::quat& rotation,
               Transform* parent = nullptr) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return Engine::Current().Instantiate(tmpl.RequireRoot(), position, rotation, parent);
  } else {
    const T& source = tmpl.RequireT();
    return Counterpart(source, *Engine::Current().Instantiate(tmpl.RequireRoot(), position, rotation, parent));
  }
}
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
  return Counterpart(original, *Engine::Current().Instantiate(original.gameObject(), parent));
}
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr) {
  return Counterpart(original, *Engine::Current().Instantiate(original.gameObject(), position, rotation, parent));
}

}  // namespace tr
