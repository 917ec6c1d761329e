/*
 * Builds a JSON tree from the fields it visits, in visiting order. The top of stack_ is the open
 * node: Put writes a named child of it, or the node itself when the name is empty. Begin calls
 * push a node and End calls pop it, so they must pair up before result() is complete.
 */
#include "app/driver/json_field_writer.h"

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/game_object.h"
#include "platform/math/rotation.h"

namespace tr {

using nlohmann::ordered_json;

// The stack points into this object's own root_, so the writer must stay in place while in use.
JsonFieldWriter::JsonFieldWriter() : root_(ordered_json::object()) { stack_.push_back(&root_); }

ordered_json& JsonFieldWriter::Slot(std::string_view name) {
  ordered_json& current = *stack_.back();
  if (name.empty()) return current;
  return current[std::string(name)];
}

void JsonFieldWriter::Visit(std::string_view name, glm::vec2& value) { Put(name, {value.x, value.y}); }
void JsonFieldWriter::Visit(std::string_view name, glm::vec3& value) { Put(name, {value.x, value.y, value.z}); }
void JsonFieldWriter::Visit(std::string_view name, glm::vec4& value) {
  Put(name, {value.x, value.y, value.z, value.w});
}

void JsonFieldWriter::Visit(std::string_view name, glm::quat& value) {
  glm::vec3 euler = EulerAngles(value);
  Put(name, {euler.x, euler.y, euler.z});
}

// An unset reference becomes JSON null. A target that is not a GameObject is cast to Component
// unchecked, so it must be one.
ordered_json JsonFieldWriter::RefToJson(const RefBase& ref) {
  Object* target = ref.RawObject();
  if (!target) return nullptr;
  const GameObject* owner = dynamic_cast<GameObject*>(target);
  if (!owner) owner = &static_cast<Component*>(target)->gameObject();
  // The game object's id, whatever the target type: writing it back finds the same target.
  return {{"name", owner->name()}, {"id", owner->InstanceId()}};
}

void JsonFieldWriter::VisitRef(std::string_view name, RefBase& ref, const RefKind&) { Put(name, RefToJson(ref)); }

// Gives null for no asset, an object with "type" for one without a path, and otherwise the path as
// a string.
void JsonFieldWriter::VisitAsset(std::string_view name, AssetRefBase& asset) {
  if (!asset.asset())
    Put(name, nullptr);
  else if (asset.path().empty())
    Put(name, {{"type", asset.asset()->TypeName()}});  // made by code, not loaded from a file
  else
    Put(name, asset.path());
}

void JsonFieldWriter::VisitEvents(std::string_view name, EventList& events) {
  ordered_json calls = ordered_json::array();
  for (const EventList::Call& call : events.calls()) {
    ordered_json entry{{"target", RefToJson(call.target)}, {"component", call.component}, {"method", call.method}};
    // A call without an argument gets no "arg" key, which keeps it distinct from one passing 0,
    // false or an empty string.
    std::visit(
        [&](const auto& arg) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(arg)>, std::monostate>) entry["arg"] = arg;
        },
        call.arg);
    calls.push_back(std::move(entry));
  }
  Put(name, std::move(calls));
}

bool JsonFieldWriter::BeginStruct(std::string_view name) {
  ordered_json& slot = Slot(name);
  slot = ordered_json::object();
  stack_.push_back(&slot);
  return true;
}

void JsonFieldWriter::EndStruct() { stack_.pop_back(); }

// Fills the array with nulls up front so that it does not grow, and move its elements, while one
// is open. For two ints 5 and 7 it starts as [null, null]; BeginElement(0) opens the first null
// and an unnamed Visit turns it into 5. Returning currentSize keeps the length as it is.
std::size_t JsonFieldWriter::BeginArray(std::string_view name, std::size_t currentSize) {
  ordered_json& slot = Slot(name);
  slot = ordered_json::array();
  for (std::size_t i = 0; i < currentSize; ++i) slot.push_back(nullptr);
  stack_.push_back(&slot);
  return currentSize;
}

void JsonFieldWriter::BeginElement(std::size_t index) { stack_.push_back(&(*stack_.back())[index]); }
void JsonFieldWriter::EndElement() { stack_.pop_back(); }
void JsonFieldWriter::EndArray() { stack_.pop_back(); }

}  // namespace tr
