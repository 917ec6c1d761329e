#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event_arg.h"
#include "platform/core/object.h"

namespace tr {

class GameObject;

// An authored list of calls (a button's click, an animation event, a scene-wired action):
// each names a target object, a component type and a method, with an optional argument.
// Code may add listeners of its own at run time.
class EventList {
 public:
  struct Call {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    EventArg arg;
  };

  std::vector<Call>& calls() { return calls_; }
  const std::vector<Call>& calls() const { return calls_; }
  void AddCall(Call call) { calls_.push_back(std::move(call)); }

  unsigned AddListener(std::function<void(const EventArg&)> listener);
  // A listener of an engine object: never called once `owner` is destroyed, and dropped.
  unsigned AddListener(const Object& owner, std::function<void(const EventArg&)> listener);
  void RemoveListener(unsigned id);
  void RemoveAllListeners() { listeners_.clear(); }

  // Authored calls first, then listeners. A call whose own argument is empty gets `dynamic`.
  void Invoke(const EventArg& dynamic = {}) const;
  bool Empty() const;

 private:
  std::vector<Call> calls_;
  struct Listener {
    unsigned id;
    std::function<void(const EventArg&)> call;
    std::shared_ptr<ObjectLife> owner;  // none: lives until removed
  };
  mutable std::vector<Listener> listeners_;  // a raise drops those of destroyed owners
  unsigned nextId_ = 0;
};

}  // namespace tr
