#pragma once
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace tr {

class FieldVisitor;
class GameObject;
class Transform;
class Collider;
struct Collision;

// The base of every behaviour on a game object. The engine calls the hooks in the frame
// order that engine.h documents; a hook a component does not override costs nothing.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // The registered type name ("Box"); used by assets, the driver and error messages.
  virtual const char* TypeName() const = 0;
  // The authored fields, once: loading, instantiate's copy and the driver all use this.
  virtual void Describe(FieldVisitor&) {}

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInParent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  // Routines live as long as the host is alive and its object active.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
  virtual void Update() { wantsUpdate_ = false; }
  virtual void LateUpdate() { wantsLateUpdate_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Physics hooks. One that a class does not override turns itself off at its first call, so
  // that contacts of resting bodies do not call every component of both objects every step.
  enum ContactHook : unsigned { kCollisionEnter = 1, kCollisionStay = 2, kCollisionExit = 4, kTriggerEnter = 8, kTriggerExit = 16 };
  virtual void OnCollisionEnter(const Collision&) { contactHooks_ &= ~kCollisionEnter; }
  virtual void OnCollisionStay(const Collision&) { contactHooks_ &= ~kCollisionStay; }
  virtual void OnCollisionExit(const Collision&) { contactHooks_ &= ~kCollisionExit; }
  virtual void OnTriggerEnter(Collider&) { contactHooks_ &= ~kTriggerEnter; }
  virtual void OnTriggerExit(Collider&) { contactHooks_ &= ~kTriggerExit; }
  bool HasContactHook(ContactHook hook) const { return (contactHooks_ & hook) != 0; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentKind;
  GameObject* owner_ = nullptr;
  mutable int kind_ = -1;  // see ComponentKind
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // enabled hooks delivered and listed for updates
  bool wantsFixedUpdate_ = true;
  bool wantsUpdate_ = true;
  bool wantsLateUpdate_ = true;
  int updateSlot_ = -1;
  int startSlot_ = -1;  // where it waits in the engine's start list
  unsigned contactHooks_ = ~0u;
};

// Declares the type name of a component class. Registration happens in TypeRegistry.
#define TR_COMPONENT(Type)                                  \
 public:                                                    \
  static constexpr const char* kTypeName = #Type;           \
  const char* TypeName() const override { return kTypeName; }

}  // namespace tr

#include "platform/core/game_object.h"

namespace tr {
template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace tr
