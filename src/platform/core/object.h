#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/object_life.h"

namespace tr {

// The common base of game objects and components (and what a handle can point at).
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // False once the object was destroyed, even while its memory lives to the end of the frame.
  bool IsAlive() const { return life_->alive; }
  int InstanceId() const { return instanceId_; }
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }

 protected:
  void MarkDestroyed() { life_->alive = false; }

 private:
  friend class Engine;
  friend class GameObject;
  std::shared_ptr<ObjectLife> life_;
  int instanceId_;
};

class MissingObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A type-erased handle: the pointer plus the object's life.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Object* object) { Reset(object); }

  void Reset(Object* object = nullptr) {
    // Handles refilled every step (contacts) keep their life without touching its count.
    if (object && object == object_ && life_ == object->Life()) return;
    object_ = object;
    if (object) life_ = object->Life();
    else life_.reset();
  }
  Object* RawObject() const { return IsPresent() ? object_ : nullptr; }
  bool IsPresent() const { return object_ && life_ && life_->alive; }
  // The pointer even after the object was destroyed; engine use only (remapping, comparison).
  Object* Unchecked() const { return object_; }

  // Out of line, so that the presence test in front of every use stays small enough to inline.
  [[noreturn]] static void ThrowMissing(const char* typeName);

 protected:
  Object* object_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

// A handle to an engine object. Its presence test fails once the object is destroyed.
template <class T>
class Ref : public RefBase {
 public:
  using Type = T;
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : RefBase(ToObject(object)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : RefBase(ToObject(other.Get())) {}

  explicit operator bool() const { return IsPresent(); }
  T* Get() const { return IsPresent() ? Cast() : nullptr; }
  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }
  T& Require() const {
    if (!IsPresent()) [[unlikely]] ThrowMissing(typeid(T).name());
    return *Cast();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  static Object* ToObject(T* object) { return object ? static_cast<Object*>(object) : nullptr; }
  T* Cast() const { return static_cast<T*>(object_); }
};

}  // namespace tr
