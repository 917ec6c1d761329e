#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/object_life.h"

namespace tr {

// A plain callback list: raised in subscription order, safe when a handler removes itself
// (or another) while the event is being raised. Event<> is an action; Event<int> carries one value.
//
// A handler can belong to an engine object (a component, a game object): once that object is
// destroyed the handler is never called again and is dropped. `Add(this, &T::Method)` from an
// object does this by itself; `Add(owner, lambda)` ties a lambda to its owner. Long-lived
// publishers (the currency, a shop record, a data asset) rely on it.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = unsigned;

  // Handlers belong to their subscribers: a copy of the owner starts with none.
  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  Id Add(Handler handler) { return AddKeyed(std::move(handler), Key{}, nullptr); }
  // `owner` is an engine object (anything with the shared Life() of one).
  template <class Owner>
    requires requires(const Owner& o) { o.Life()->alive; }
  Id Add(const Owner& owner, Handler handler) {
    return AddKeyed(std::move(handler), Key{}, owner.Life());
  }

  // Member handlers can be removed by naming them again, as `event += Method` / `-= Method`.
  template <class T>
  Id Add(T* object, void (T::*method)(Args...)) {
    std::shared_ptr<ObjectLife> owner;
    if constexpr (requires { object->Life()->alive; }) owner = object->Life();
    return AddKeyed([object, method](Args... args) { (object->*method)(args...); }, MakeKey(object, method),
                    std::move(owner));
  }
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    Key key = MakeKey(object, method);
    for (auto& slot : slots_)
      if (slot.live && !OwnerGone(slot) && slot.key == key) {
        slot.live = false;
        break;
      }
    Compact();
  }
  void Remove(Id id) {
    for (auto& slot : slots_)
      if (slot.id == id) slot.live = false;
    Compact();
  }
  void Clear() {
    for (auto& slot : slots_) slot.live = false;
    Compact();
  }

  bool HasListeners() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.live && !OwnerGone(s); });
  }
  explicit operator bool() const { return HasListeners(); }

  void Invoke(Args... args) {
    ++raising_;
    std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!slots_[i].live) continue;
      if (OwnerGone(slots_[i])) {
        slots_[i].live = false;
        continue;
      }
      // Shared, not copied: the slot may move if a handler subscribes, and a copy of a member
      // handler would allocate on every raise.
      std::shared_ptr<const Handler> handler = slots_[i].handler;
      (*handler)(args...);
    }
    --raising_;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Key {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Id id;
    Key key;
    std::shared_ptr<const Handler> handler;
    std::shared_ptr<ObjectLife> owner;  // none: lives until removed
    bool live;
  };
  static bool OwnerGone(const Slot& slot) { return slot.owner && !slot.owner->alive; }
  template <class T, class M>
  static Key MakeKey(T* object, M method) {
    Key key;
    key.object = object;
    static_assert(sizeof(M) <= sizeof(key.method));
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
  }
  Id AddKeyed(Handler handler, Key key, std::shared_ptr<ObjectLife> owner) {
    // Handlers of destroyed owners go now too, so an event that is seldom raised stays small.
    Compact();
    slots_.push_back({++nextId_, key, std::make_shared<const Handler>(std::move(handler)), std::move(owner), true});
    return nextId_;
  }
  void Compact() {
    if (raising_ == 0) std::erase_if(slots_, [](const Slot& s) { return !s.live || OwnerGone(s); });
  }

  std::vector<Slot> slots_;
  Id nextId_ = 0;
  int raising_ = 0;
};

using Action = Event<>;

}  // namespace tr
