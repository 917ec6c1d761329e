/*
 * Fills fields from JSON as an object's description calls the visitor methods. Each visit looks
 * its key up in the node on top of stack_, converts the value and writes it, or reports a mismatch
 * to the LoadContext; a missing key leaves the field untouched. Structs, arrays and elements push
 * a level and their End calls pop it, so the calls must nest. References by id only join
 * pendingRefs with the address of their handle, so the handles must stay in place until the list
 * is resolved. An error does not stop the visits that follow.
 */
#include "platform/core/json_field_reader.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/core/asset_database.h"
#include "platform/core/event_list.h"
#include "platform/core/template.h"
#include "platform/core/type_registry.h"
#include "platform/math/rotation.h"

namespace tr {

using nlohmann::json;

// The root level keeps a pointer to node, so the JSON must outlive the reader.
JsonFieldReader::JsonFieldReader(const json& node, LoadContext& context, std::string prefix) : context_(context) {
  stack_.push_back({&node, {}, std::move(prefix)});
}

// An empty name, as used for array elements, gives the level's own path. A level at "slots[2]" and
// the name "size" make "slots[2].size".
std::string JsonFieldReader::FieldPath(std::string_view name) const {
  std::string path = stack_.back().path;
  if (!name.empty()) {
    if (!path.empty()) path += ".";
    path += name;
  }
  return path;
}

void JsonFieldReader::Fail(std::string_view name, const std::string& what) { context_.Fail(FieldPath(name), what); }

// Null means "keep the current value" to the callers. A key that is found counts as visited before
// its value is checked, so a value of the wrong type is not an unknown field as well.
const json* JsonFieldReader::Lookup(std::string_view name) {
  Level& level = stack_.back();
  if (!level.node) return nullptr;
  // A null element counts as missing, while a named field that holds null is returned and judged
  // by the caller: a float fails on it, a reference is cleared.
  if (name.empty()) return level.node->is_null() ? nullptr : level.node;  // an array element
  if (!level.node->is_object()) return nullptr;
  auto it = level.node->find(name);
  if (it == level.node->end()) return nullptr;
  level.visited.emplace(name);
  return &*it;
}

// Looks at the top level only, since EndStruct runs it for each nested struct. Names given to
// Ignore are accepted at every depth. It stops at the first stray key because the context keeps
// one error.
void JsonFieldReader::CheckUnknown() {
  const Level& level = stack_.back();
  if (!level.node->is_object()) return;
  for (auto it = level.node->begin(); it != level.node->end(); ++it) {
    if (level.visited.count(it.key()) || ignored_.count(it.key())) continue;
    Fail(it.key(), "unknown field");
    return;
  }
}

void JsonFieldReader::Visit(std::string_view name, bool& value) {
  if (const json* n = Lookup(name)) {
    if (n->is_boolean())
      value = n->get<bool>();
    else
      Fail(name, "expected true or false");
  }
}

void JsonFieldReader::Visit(std::string_view name, int& value) {
  if (const json* n = Lookup(name)) {
    // 2147483648 is an integer just above INT32_MAX and gets the 32-bit message, while 1.5 gets
    // the other one.
    if (auto v = IntegerIn(*n, INT32_MIN, INT32_MAX))
      value = static_cast<int>(*v);
    else
      Fail(name, n->is_number_integer() ? "expected a 32-bit integer" : "expected an integer");
  }
}

void JsonFieldReader::Visit(std::string_view name, float& value) {
  if (const json* n = Lookup(name)) {
    if (n->is_number())
      value = n->get<float>();
    else
      Fail(name, "expected a number");
  }
}

void JsonFieldReader::Visit(std::string_view name, std::string& value) {
  if (const json* n = Lookup(name)) {
    if (n->is_string())
      value = n->get<std::string>();
    else
      Fail(name, "expected a string");
  }
}

// A false return can leave out partly written, so callers read into a local array and assign the
// field only on success.
template <std::size_t N> bool JsonFieldReader::ReadFloats(const json& node, float* out) {
  if (!node.is_array() || node.size() != N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (!node[i].is_number()) return false;
    out[i] = node[i].get<float>();
  }
  return true;
}

void JsonFieldReader::Visit(std::string_view name, glm::vec2& value) {
  if (const json* n = Lookup(name)) {
    float f[2];
    if (ReadFloats<2>(*n, f))
      value = {f[0], f[1]};
    else
      Fail(name, "expected [x, y]");
  }
}

void JsonFieldReader::Visit(std::string_view name, glm::vec3& value) {
  if (const json* n = Lookup(name)) {
    float f[3];
    if (ReadFloats<3>(*n, f))
      value = {f[0], f[1], f[2]};
    else
      Fail(name, "expected [x, y, z]");
  }
}

bool JsonFieldReader::ReadColor(const json& node, glm::vec4& out) {
  if (node.is_string()) {
    std::string s = node.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // strtol would stop silently at a bad digit and return what it had, so the digits are checked
    // beforehand.
    for (std::size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    // Turns two hex digits into 0 to 1. For "#FF8000", channel(1) is 255 / 255 = 1, channel(3) is
    // 128 / 255, about 0.502, and channel(5) is 0; with no fourth pair, alpha is 1.
    auto channel = [&](std::size_t at) { return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return true;
  }
  // Numbers in a list are taken as they are, neither divided by 255 nor clamped.
  if (!node.is_array() || (node.size() != 3 && node.size() != 4)) return false;
  for (const auto& c : node)
    if (!c.is_number()) return false;
  out = {node[0].get<float>(), node[1].get<float>(), node[2].get<float>(), node.size() == 4 ? node[3].get<float>() : 1.0f};
  return true;
}

void JsonFieldReader::Visit(std::string_view name, glm::vec4& value) {
  if (const json* n = Lookup(name))
    if (!ReadColor(*n, value)) Fail(name, "expected [r, g, b, a] or \"#RRGGBB\"");
}

void JsonFieldReader::Visit(std::string_view name, glm::quat& value) {
  if (const json* n = Lookup(name)) {
    float f[4];
    if (ReadFloats<3>(*n, f))
      value = Euler(f[0], f[1], f[2]);
    else
      Fail(name, "expected Euler angles [x, y, z] in degrees");
  }
}

// Null and template paths are settled at once, but an id has to wait in pendingRefs because its
// object may not exist yet. The list keeps the addresses of ref and kind, so both must stay valid
// after this call.
void JsonFieldReader::ReadRef(const json& node, RefBase& ref, const RefKind& kind, LoadContext& context,
                              const std::string& field) {
  if (node.is_null()) {
    ref.Reset();
    return;
  }
  if (node.is_number_integer()) {
    auto id = IntegerIn(node, INT32_MIN, INT32_MAX);
    if (!id) {
      context.Fail(field, "an object id must be a 32-bit integer");
      return;
    }
    context.pendingRefs.push_back({&ref, &kind, static_cast<int>(*id), "", context.object, field});
    return;
  }
  if (!node.is_string()) {
    context.Fail(field, "expected an object id, \"id/child/path\" or a template path");
    return;
  }
  std::string text = node.get<std::string>();
  int index = 0;
  // The index comes off first so that the tests below see a bare reference:
  // "templates/cube.json#1" becomes "templates/cube.json" with index 1.
  if (!LoadContext::SplitComponentIndex(text, index)) {
    context.Fail(field, "a component index after '#' is a number, got \"" + node.get<std::string>() + "\"");
    return;
  }
  if (text.ends_with(".json")) {
    std::string error;
    auto tmpl = AssetDatabase::LoadTemplate(text, &error);
    if (!tmpl) {
      context.Fail(field, error);
      return;
    }
    Object* target = kind.nth(*tmpl->root(), index);
    if (!target) {
      context.Fail(field, "the template " + text + " has no " + kind.typeName + (index ? " #" + std::to_string(index) : ""));
      return;
    }
    ref.Reset(target);
    return;
  }
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
  // reject a good id.
  errno = 0;
  long long id = std::strtoll(text.c_str(), &end, 10);
  // At least one digit must be read, and parsing must stop at a slash or at the end: "5/Child"
  // gives 5, while "5x" and "Child" are refused.
  if (end == text.c_str() || (*end != '/' && *end != '\0')) {
    context.Fail(field, "expected an object id, \"id/child/path\" or a template path, got \"" + text + "\"");
    return;
  }
  if (errno == ERANGE || id < INT32_MIN || id > INT32_MAX) {
    context.Fail(field, "an object id must be a 32-bit integer, got \"" + text + "\"");
    return;
  }
  // "5/Child#1" is stored as id 5, subPath "Child" and index 1; a plain "5" has an empty subPath.
  context.pendingRefs.push_back({&ref, &kind, static_cast<int>(id), *end == '/' ? std::string(end + 1) : "",
                                 context.object, field, index});
}

void JsonFieldReader::VisitRef(std::string_view name, RefBase& ref, const RefKind& kind) {
  if (const json* n = Lookup(name)) ReadRef(*n, ref, kind, context_, FieldPath(name));
}

void JsonFieldReader::VisitAsset(std::string_view name, AssetRefBase& asset) {
  const json* n = Lookup(name);
  if (!n) return;
  if (n->is_null()) {
    asset.Assign(nullptr);
    return;
  }
  if (!n->is_string()) {
    Fail(name, "expected an asset path");
    return;
  }
  std::string error;
  auto loaded = AssetDatabase::Load(n->get<std::string>(), &error);
  if (!loaded) {
    Fail(name, error);
    return;
  }
  if (!asset.Assign(loaded))
    Fail(name, n->get<std::string>() + " is a " + loaded->TypeName() + ", not a " + std::string(asset.ExpectedType()));
}

// The list in the file replaces the calls already there, so an empty list leaves none, while a
// missing key keeps them. A bad entry ends the loop with the earlier calls in place.
void JsonFieldReader::VisitEvents(std::string_view name, EventList& events) {
  const json* n = Lookup(name);
  if (!n) return;
  if (!n->is_array()) {
    Fail(name, "expected a list of calls");
    return;
  }
  events.calls().clear();
  events.calls().reserve(n->size());  // pending refs point into this vector
  for (std::size_t i = 0; i < n->size(); ++i) {
    const json& entry = (*n)[i];
    std::string field = FieldPath(name) + "[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("target") || !entry.contains("component") ||
        !entry.contains("method") || !entry["component"].is_string() || !entry["method"].is_string()) {
      context_.Fail(field, "expected {\"target\", \"component\", \"method\"[, \"arg\"]}");
      return;
    }
    EventList::Call& call = events.calls().emplace_back();
    call.component = entry["component"].get<std::string>();
    call.method = entry["method"].get<std::string>();
    // Type and method are looked up now, so a misspelt name fails the load.
    const ComponentType* type = TypeRegistry::Instance().FindType(call.component);
    if (!type) {
      context_.Fail(field, "unknown component type " + call.component);
      return;
    }
    if (!type->FindMethod(call.method)) {
      context_.Fail(field, call.component + " has no callable method " + call.method);
      return;
    }
    if (auto arg = entry.find("arg"); arg != entry.end()) {
      // 3 becomes an int and 3.0 a float. 3000000000 is an integer too large for 32 bits and is
      // not a float, so it falls through to the error.
      if (arg->is_boolean()) call.arg = arg->get<bool>();
      else if (auto v = IntegerIn(*arg, INT32_MIN, INT32_MAX)) call.arg = static_cast<int>(*v);
      else if (arg->is_number_float()) call.arg = arg->get<float>();
      else if (arg->is_string()) call.arg = arg->get<std::string>();
      else if (arg->is_object() && arg->size() == 1 && arg->contains("object")) {
        // The variant must hold its Ref before ReadRef runs, because ReadRef may keep that
        // handle's address. Giving call.arg another kind of value later would leave the pending
        // entry dangling.
        call.arg = Ref<Object>();
        ReadRef((*arg)["object"], std::get<Ref<Object>>(call.arg), RefKindOf<GameObject>(), context_, field + ".arg");
      } else {
        context_.Fail(field, "an argument must be a bool, a 32-bit integer, a number, a string or {\"object\": id}");
        return;
      }
    }
    ReadRef(entry["target"], call.target, RefKindOf<GameObject>(), context_, field + ".target");
  }
}

// A false return has pushed nothing, so EndStruct must follow only a true one.
bool JsonFieldReader::BeginStruct(std::string_view name) {
  const json* n = Lookup(name);
  if (!n) return false;
  if (!n->is_object()) {
    Fail(name, "expected an object");
    return false;
  }
  stack_.push_back({n, {}, FieldPath(name)});
  return true;
}

void JsonFieldReader::EndStruct() {
  // Must come before the pop, as it reads the level that is about to go.
  CheckUnknown();
  stack_.pop_back();
}

// Pushes a level even when the key is missing or is not a list, so EndArray has one to pop in
// either case. Without a list the current size is returned and the existing elements keep their
// values; a list of 3 returns 3, whatever currentSize is.
std::size_t JsonFieldReader::BeginArray(std::string_view name, std::size_t currentSize) {
  const json* n = Lookup(name);
  Level level{n, {}, FieldPath(name), true};
  if (n && !n->is_array()) {
    Fail(name, "expected a list");
    level.node = nullptr;
  }
  stack_.push_back(level);
  if (!level.node) {
    stack_.back().node = nullptr;
    return currentSize;
  }
  return n->size();
}

void JsonFieldReader::BeginElement(std::size_t index) {
  // The array level stays below; the element becomes the current node.
  const Level& array = stack_.back();
  // A shared null value stands for the elements of an absent list, and Lookup finds nothing in it.
  // With a list, index must be below the size BeginArray returned, since a const JSON array does
  // not check it.
  static const json missing;
  const json* element = array.node ? &(*array.node)[index] : &missing;
  stack_.push_back({element, {}, array.path + "[" + std::to_string(index) + "]"});
}

void JsonFieldReader::EndElement() { stack_.pop_back(); }
void JsonFieldReader::EndArray() { stack_.pop_back(); }

}  // namespace tr
