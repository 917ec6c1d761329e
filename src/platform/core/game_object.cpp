/*
 * Keeps a game object's active flag and component list, and tells the engine of changes when the
 * object belongs to one. Without an engine the same state changes with no notice sent.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace tr {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

bool GameObject::activeInHierarchy() const {
  // The walk starts at the object itself, so its own flag counts along with those of its
  // ancestors.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (engine_) engine_->SyncActivation(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  // Renewed before the engine is told, so code run from that notice already sees the new stamp.
  componentsStamp_ = NextComponentsStamp();
  if (engine_) engine_->OnComponentAdded(*raw);
  return raw;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->Find(nameOrPath) : nullptr;
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
  if (!engine_) return;
  engine_->rootsDirty_ = true;
  // The caller passes the state from before the move. Moving between two active parents therefore
  // needs no sync.
  if (wasActiveInHierarchy != activeInHierarchy()) engine_->SyncActivation(*this);
}

const std::vector<Transform*>& GameObject::RootSiblings() const {
  static const std::vector<Transform*> none;
  return engine_ ? engine_->roots() : none;
}

void GameObject::RemoveDestroyedComponents() {
  if (std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); }) > 0)
    componentsStamp_ = NextComponentsStamp();
}

// One counter serves every object, which keeps stamps distinct between objects as well as over
// time.
std::uint64_t GameObject::NextComponentsStamp() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace tr
