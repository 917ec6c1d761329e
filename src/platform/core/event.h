#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace tr {

// A plain callback list: raised in subscription order, safe when a handler removes itself
// (or another) while the event is being raised. Event<> is an action; Event<int> carries one value.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = unsigned;

  // Handlers belong to their subscribers: a copy of the owner starts with none.
  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  Id Add(Handler handler) { return AddKeyed(handler, Key{}); }

  // Member handlers can be removed by naming them again, as `event += Method` / `-= Method`.
  template <class T>
  Id Add(T* object, void (T::*method)(Args...)) {
    return AddKeyed([object, method](Args... args) { (object->*method)(args...); }, MakeKey(object, method));
  }
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    Key key = MakeKey(object, method);
    for (auto& slot : slots_)
      if (slot.live && slot.key == key) {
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
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.live; });
  }
  explicit operator bool() const { return HasListeners(); }

  void Invoke(Args... args) {
    ++raising_;
    std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (slots_[i].live) {
        Handler handler = slots_[i].handler;  // the slot may move if a handler subscribes
        handler(args...);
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
    Handler handler;
    bool live;
  };
  template <class T, class M>
  static Key MakeKey(T* object, M method) {
    Key key;
    key.object = object;
    static_assert(sizeof(M) <= sizeof(key.method));
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
  }
  Id AddKeyed(Handler handler, Key key) {
    slots_.push_back({++nextId_, key, std::move(handler), true});
    return nextId_;
  }
  void Compact() {
    if (raising_ == 0) std::erase_if(slots_, [](const Slot& s) { return !s.live; });
  }

  std::vector<Slot> slots_;
  Id nextId_ = 0;
  int raising_ = 0;
};

using Action = Event<>;

}  // namespace tr
