#pragma once
#include <string>
#include <variant>

#include "platform/core/object.h"

namespace tr {

// The argument an authored call passes to its method: none, one plain value, or an engine
// object (a game object or a component; a method taking a component gets the named object's
// component of its type).
using EventArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

// The game object an object argument stands for (a component's own object): its name and id.
std::string ObjectArgumentName(const Ref<Object>& ref);
int ObjectArgumentId(const Ref<Object>& ref);

// An object argument in JSON (the driver, tools): {"name": ..., "id": ...}, or null when gone.
template <class Json> void to_json(Json& json, const Ref<Object>& ref) {
  if (ref)
    json = Json{{"name", ObjectArgumentName(ref)}, {"id", ObjectArgumentId(ref)}};
  else
    json = nullptr;
}

}  // namespace tr
