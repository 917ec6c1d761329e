#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component_kind.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace tr {

// Forward declarations are enough for the class itself; component.h comes in after it, ahead of
// the template bodies that need the full type.
class Component;
class Engine;

// A named object in the scene: a transform, components, a tag, a layer and an active flag.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // Clamps to 0 to 31, so 40 is stored as 31.
  void SetLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  // True only if this object and each of its ancestors have activeSelf set.
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Objects of a template are never live: they only serve as the source of copies.
  bool IsInWorld() const { return engine_ != nullptr; }
  Engine* engine() const { return engine_; }

  template <class T> T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // The first live component of type T that `test` accepts, without collecting them all.
  template <class T, class Test> T* FindComponent(Test&& test) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added or removed; never the same for two objects, so a
  // cache of an object's components can tell it is still the same object with the same list.
  std::uint64_t componentsStamp() const { return componentsStamp_; }

  // Active objects only, like the finds of the engine this layer serves.
  static GameObject* Find(std::string_view nameOrPath);

  // Called by Transform when the parent changed.
  void OnHierarchyChanged(bool wasActiveInHierarchy);
  const std::vector<Transform*>& RootSiblings() const;

 private:
  friend class Engine;
  friend class Component;
  void RemoveDestroyedComponents();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t componentsStamp_ = NextComponentsStamp();
  static std::uint64_t NextComponentsStamp();
  Engine* engine_ = nullptr;
  bool persistent_ = false;
  bool destroyQueued_ = false;
  bool destroyDone_ = false;  // hooks run, waiting to be freed at the end of the destroy pass
};

}  // namespace tr

#include "platform/core/component.h"

namespace tr {

template <class T> T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T> T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (c->IsAlive() && ComponentKind::Is<T>(*c)) return static_cast<T*>(c.get());
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (c->IsAlive() && ComponentKind::Is<T>(*c)) found.push_back(static_cast<T*>(c.get()));
  return found;
}

template <class T, class Test> T* GameObject::FindComponent(Test&& test) const {
  for (const auto& c : components_)
    if (c->IsAlive() && ComponentKind::Is<T>(*c) && test(*static_cast<T*>(c.get()))) return static_cast<T*>(c.get());
  return nullptr;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    // Goes on to the parent instead of stopping, since an inactive object can sit below an active
    // one.
    if (!includeInactive && !go.activeInHierarchy() && go.IsInWorld()) continue;
    if (T* found = go.GetComponent<T>()) return found;
  }
  return nullptr;
}

// Depth first: this object, then each child's whole subtree in order, ending at the first match.
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || activeInHierarchy() || !IsInWorld())
    if (T* found = GetComponent<T>()) return found;
  for (Transform* child : transform_.children()) {
    GameObject& go = child->gameObject();
    // Skips the whole subtree, because nothing below an inactive object can be active in the
    // hierarchy.
    if (!includeInactive && go.IsInWorld() && !go.activeInHierarchy()) continue;
    if (T* found = go.GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

// Collects in the same depth-first order, so a parent's components come before those of its
// children.
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && IsInWorld() && !activeInHierarchy()) return found;
  for (T* c : GetComponents<T>()) found.push_back(c);
  for (Transform* child : transform_.children())
    for (T* c : child->gameObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(c);
  return found;
}

}  // namespace tr
