/*
 * Raises authored events. Invoke resolves each stored call by component and method name through
 * the type registry, then runs the listeners that code added. It works on copies of both lists, so
 * a callback may change the event while it is being raised. Listeners with an owner share that
 * owner's life record, which tells whether they may still be called.
 */
#include "platform/core/event_list.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace tr {
namespace {
// A reference whose object is gone gives null, and both casts pass null through, so the result is
// null as well.
const GameObject* ArgumentObject(const Ref<Object>& ref) {
  Object* object = ref.Get();
  if (auto* go = dynamic_cast<GameObject*>(object)) return go;
  if (auto* component = dynamic_cast<Component*>(object)) return &component->gameObject();
  return nullptr;
}
}  // namespace

std::string ObjectArgumentName(const Ref<Object>& ref) {
  const GameObject* go = ArgumentObject(ref);
  return go ? go->name() : std::string();
}

int ObjectArgumentId(const Ref<Object>& ref) {
  const GameObject* go = ArgumentObject(ref);
  return go ? go->InstanceId() : 0;
}

unsigned EventList::AddListener(std::function<void(const EventArg&)> listener) {
  // The increment comes first, so ids start at 1. Removing a listener does not free its id for
  // reuse.
  listeners_.push_back({++nextId_, std::move(listener), nullptr});
  return nextId_;
}

unsigned EventList::AddListener(const Object& owner, std::function<void(const EventArg&)> listener) {
  // Dropping dead owners here too keeps an event that gains listeners but is seldom raised from
  // piling them up.
  std::erase_if(listeners_, [](const Listener& l) { return l.owner && !l.owner->alive; });
  listeners_.push_back({++nextId_, std::move(listener), owner.Life()});
  return nextId_;
}

void EventList::RemoveListener(unsigned id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void EventList::Invoke(const EventArg& dynamic) const {
  // Copies: a call may change this list (a window closing rewires its buttons).
  auto calls = calls_;
  for (const Call& call : calls) {
    GameObject* target = call.target.Get();
    if (!target) continue;
    const TypeRegistry& registry = TypeRegistry::Instance();
    const ComponentType* named = registry.FindType(call.component);
    if (!named || !named->FindMethod(call.method)) {
      Log::Error("No method " + call.component + "." + call.method + " to call on \"" + target->name() + "\"");
      continue;
    }
    // The first component that is the named type or derives from it; its own override wins.
    for (const auto& c : target->components()) {
      if (!c->IsAlive()) continue;
      const ComponentType* type = registry.FindType(c->TypeName());
      if (!type || !type->IsA(call.component)) continue;
      const MethodInvoker* invoker = type->FindMethod(call.method);
      // The authored argument wins: a call authored with 3 gets 3 even when the event is raised
      // with 7.
      const EventArg& arg = std::holds_alternative<std::monostate>(call.arg) ? dynamic : call.arg;
      try {
        (*invoker)(*c, arg);
      } catch (const std::exception& e) {
        Log::Error("Exception in " + call.component + "." + call.method + ": " + e.what());
      }
      // One component at most handles a call, even if its method threw.
      break;
    }
  }
  // Runs after the authored calls, since these may destroy owners. The loop below tests again
  // because one listener may destroy the owner of a later one.
  std::erase_if(listeners_, [](const Listener& l) { return l.owner && !l.owner->alive; });
  auto listeners = listeners_;
  for (const Listener& listener : listeners)
    if (!listener.owner || listener.owner->alive) listener.call(dynamic);
}

bool EventList::Empty() const {
  return calls_.empty() && std::none_of(listeners_.begin(), listeners_.end(),
                                        [](const Listener& l) { return !l.owner || l.owner->alive; });
}

}  // namespace tr
