/*
 * Lets whoever writes JSON lines play, inspect and change the running game, with one JSON line in
 * answer to each. Run reads bounded lines, Handle parses a line and turns exceptions into error
 * answers, and Dispatch finds the handler in the table the constructor builds. Handlers share the
 * parameter readers, which throw CommandError, and the lookup of a target by id or path. Pointer
 * and key commands only queue events in input_, so frames must be stepped afterwards, while a tap
 * runs its own. Once quit_ is set, Run reads no further line.
 */
#include "app/driver/driver.h"

#include <climits>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "app/driver/clock_text.h"
#include "app/driver/driver_input.h"
#include "app/driver/input_recording.h"
#include "app/driver/json_field_writer.h"
#include "app/driver/json_line.h"
#include "app/driver/object_fields.h"
#include "app/driver/object_path.h"
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/core/json_field_reader.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/format/clock.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/scripted_ads.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/rect_transform.h"

namespace tr {

using nlohmann::json;
using Json = Driver::Json;

namespace {

// A command that cannot be carried out; answered as {"ok": false, "error": ...}.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Adds the quotes without escaping what is inside; dump escapes the whole error text when the
// answer is written.
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Null means that the key is absent. A key with a JSON null is found, so the typed readers below
// refuse it instead of using their fallback.
const json* Find(const json& c, const char* key) {
  auto it = c.find(key);
  return it == c.end() ? nullptr : &*it;
}

std::string StringParam(const json& c, const char* key) {
  const json* v = Find(c, key);
  if (!v || !v->is_string()) throw CommandError(Quoted(key) + " must be a string");
  return v->get<std::string>();
}

// The fallback stands in for an absent key only; a present key of the wrong type still throws.
std::string OptionalString(const json& c, const char* key, std::string fallback) {
  return Find(c, key) ? StringParam(c, key) : fallback;
}

// Both bounds are included. Callers cast the result to narrower types, so the range they pass must
// fit the type they cast to.
long long IntParam(const json& c, const char* key, long long min, long long max) {
  const json* v = Find(c, key);
  std::optional<long long> n = v ? IntegerIn(*v, min, max) : std::nullopt;
  if (!n) throw CommandError(Quoted(key) + " must be an integer from " + std::to_string(min) + " to " + std::to_string(max));
  return *n;
}

long long OptionalInt(const json& c, const char* key, long long fallback, long long min, long long max) {
  return Find(c, key) ? IntParam(c, key, min, max) : fallback;
}

bool OptionalBool(const json& c, const char* key, bool fallback) {
  const json* v = Find(c, key);
  if (!v) return fallback;
  if (!v->is_boolean()) throw CommandError(Quoted(key) + " must be true or false");
  return v->get<bool>();
}

float NumberParam(const json& c, const char* key) {
  const json* v = Find(c, key);
  if (!v || !v->is_number()) throw CommandError(Quoted(key) + " must be a number");
  return v->get<float>();
}

glm::vec2 PointParam(const json& c) { return {NumberParam(c, "x"), NumberParam(c, "y")}; }

Json Ok() { return Json{{"ok", true}}; }

Json ErrorAnswer(const std::string& error) { return Json{{"ok", false}, {"error", error}}; }

// "a.b[2].c" into its steps: names and list indices.
std::vector<std::variant<std::string, std::size_t>> SplitFieldPath(const std::string& path) {
  // "a.b[2].c" takes three rounds: "a" ends at the dot, "b" ends at the bracket, which also adds
  // index 2 and steps over the dot behind it, and "c" runs to the end. The steps are a, b, 2, c.
  std::vector<std::variant<std::string, std::size_t>> steps;
  std::size_t at = 0;
  while (at < path.size()) {
    std::size_t end = path.find_first_of(".[", at);
    // With no separator left, end is npos and substr cuts the huge count down to the rest of the
    // path.
    std::string name = path.substr(at, end - at);
    if (!name.empty()) steps.emplace_back(name);
    if (end == std::string::npos) break;
    if (path[end] == '.') {
      // A dot needs a name on both sides: "a." fails because nothing follows, ".a" because end is
      // 0, and "a..b" because the second dot has an empty name and no bracket before it.
      bool dangling = end + 1 == path.size() || (name.empty() && (end == 0 || path[end - 1] != ']'));
      if (dangling) throw CommandError("bad field path " + Quoted(path));
      at = end + 1;
      continue;
    }
    std::size_t close = path.find(']', end);
    std::string digits = close == std::string::npos ? "" : path.substr(end + 1, close - end - 1);
    // Nine digits fit in an unsigned long on any platform, so stoul below cannot throw
    // out_of_range: [999999999] is read, while [1000000000] is a bad path.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
      throw CommandError("bad field path " + Quoted(path));
    steps.emplace_back(static_cast<std::size_t>(std::stoul(digits)));
    at = close + 1;
    if (at < path.size() && path[at] == '.') ++at;
  }
  if (steps.empty()) throw CommandError("bad field path " + Quoted(path));
  return steps;
}

// The result refers into fields, so fields must live as long as it is used.
const Json& Navigate(const Json& fields, const std::string& path) {
  const Json* at = &fields;
  for (const auto& step : SplitFieldPath(path)) {
    if (const std::string* name = std::get_if<std::string>(&step)) {
      // The test has to come before the const operator[], which does not check for a missing key
      // itself.
      if (!at->is_object() || !at->contains(*name)) throw CommandError("no field " + Quoted(path));
      at = &(*at)[*name];
    } else {
      std::size_t index = std::get<std::size_t>(step);
      if (!at->is_array() || index >= at->size()) throw CommandError("no field " + Quoted(path));
      at = &(*at)[index];
    }
  }
  return *at;
}

// {"a": {"b": value}} for "a.b": what the field reader takes to write that one field.
json PatchFor(const std::string& path, const json& value) {
  json patch = value;
  auto steps = SplitFieldPath(path);
  // Wraps from the last step to the first, so for "a.b" the value 5 becomes {"b": 5} and then
  // {"a": {"b": 5}}.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const std::string* name = std::get_if<std::string>(&*it);
    if (!name) throw CommandError("a list is written whole: give the path of the list, not of an element");
    patch = json{{*name, std::move(patch)}};
  }
  return patch;
}

EventArg ArgFrom(const json* arg) {
  if (!arg || arg->is_null()) return {};
  if (arg->is_boolean()) return arg->get<bool>();
  // A whole number outside 32 bits is neither taken here nor a float, so 2147483648 falls through
  // to the error, while 2147483648.0 goes in as a float.
  if (auto n = IntegerIn(*arg, INT_MIN, INT_MAX)) return static_cast<int>(*n);
  if (arg->is_number_float()) return arg->get<float>();
  if (arg->is_string()) return arg->get<std::string>();
  throw CommandError("\"arg\" must be a bool, a 32-bit integer, a number or a string");
}

const char* LevelName(LogLevel level) { return level == LogLevel::Error ? "error" : "info"; }

}  // namespace

// Ownership of the DriverInput goes to the engine; input_ is what the handlers queue their events
// through.
Driver::Driver(GameApp& app, bool beginsInputFrame)
    : app_(app), input_(app.engine().AddSystem(std::make_unique<DriverInput>(beginsInputFrame))) {
  // The flag beside a handler says whether observer_ is told of the command. It belongs to the
  // command and not to what one call did, so a prefs "get" or a clock query is reported too, while
  // step, pointer, key and tap are not.
  commands_ = {
      {"load", {&Driver::Load, true}},        {"step", {&Driver::Step, false}},
      {"pointer", {&Driver::Pointer, false}}, {"key", {&Driver::Key, false}},
      {"tap", {&Driver::Tap, false}},         {"get", {&Driver::Get, false}},
      {"set", {&Driver::Set, true}},          {"call", {&Driver::Call, true}},
      {"list", {&Driver::List, false}},       {"mark", {&Driver::Mark, false}},
      {"log", {&Driver::LogSince, false}},    {"analytics", {&Driver::Analytics, false}},
      {"prefs", {&Driver::Prefs, true}},      {"ad", {&Driver::Ad, true}},
      {"consent", {&Driver::Consent, true}},  {"screenshot", {&Driver::Screenshot, false}},
      {"pause", {&Driver::Pause, true}},      {"clock", {&Driver::ClockCommand, true}},
      {"quit", {&Driver::Quit, false}},
  };
}

std::string Driver::Handle(const std::string& line) {
  Json answer;
  std::string why;
  std::optional<json> command = ParseJsonLine(line, &why);
  if (!command) {
    answer = ErrorAnswer(why);
  } else {
    // CommandError is itself a std::exception, so it must be caught first to keep its own text;
    // other exceptions get a prefix. Either way the failure becomes an answer and Run can go on
    // with the next line.
    try {
      answer = Dispatch(*command);
    } catch (const CommandError& e) {
      answer = ErrorAnswer(e.what());
    } catch (const std::exception& e) {
      answer = ErrorAnswer(std::string("the command failed: ") + e.what());
    }
  }
  // Strings may hold bytes that are not UTF-8. By default dump throws on them, and this call is
  // outside the try, so they are replaced instead. The indent of -1 keeps the answer on one line.
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

Json Driver::Dispatch(const json& command) {
  if (!command.is_object()) throw CommandError("a command is a JSON object");
  std::string name = StringParam(command, "cmd");
  auto it = commands_.find(name);
  if (it == commands_.end()) throw CommandError("unknown command " + Quoted(name));
  Json answer = (this->*it->second.handler)(command);
  // Told only after the handler has returned, so a command that threw is not reported.
  if (it->second.changesGame && observer_) observer_(command);
  return answer;
}

int Driver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  // quit_ is tested before the read, so no further input is waited for after a quit. A line that
  // is too long gets an error answer and the loop goes on. Each answer is flushed, since the
  // sender may wait for it before writing its next line.
  for (LineRead read; !quit_ && (read = ReadBoundedLine(in, line)) != LineRead::End;) {
    if (read == LineRead::TooLong)
      out << ErrorAnswer("the line is longer than " + std::to_string(kMaxJsonLineBytes) + " bytes").dump() << '\n' << std::flush;
    else
      out << Handle(line) << '\n' << std::flush;
  }
  return 0;
}

// A quit asked for by the game during these frames ends the command loop just as the quit command
// does.
void Driver::RunFrames(int frames) {
  app_.RunFrames(frames);
  if (app_.engine().quitRequested()) quit_ = true;
}

// "quit" is there only once quit_ is set, which tells the sender that this is the last answer.
Json Driver::FrameInfo() {
  Json answer = Ok();
  answer["frame"] = app_.engine().time().frameCount;
  answer["time"] = app_.engine().time().time;
  if (quit_) answer["quit"] = true;
  return answer;
}

// "object" wins when both are given, and an unknown id is an error even if a path was sent with
// it.
GameObject& Driver::TargetObject(const json& c) {
  if (Find(c, "object")) {
    int id = static_cast<int>(IntParam(c, "object", INT_MIN, INT_MAX));
    if (GameObject* found = FindObjectById(app_.engine(), id)) return *found;
    throw CommandError("no object with id " + std::to_string(id));
  }
  std::string path = StringParam(c, "path");
  if (GameObject* found = FindObjectByPath(app_.engine(), path)) return *found;
  throw CommandError("no object at " + Quoted(path));
}

Component* Driver::FindComponent(GameObject& object, const json& c) {
  std::string type = StringParam(c, "component");
  long long index = OptionalInt(c, "index", 0, 0, INT_MAX);
  // The index counts only living components whose type name matches exactly. With Box, Toucher,
  // Box and index 1, the first Box takes the index to 0 and the second is returned. Running out of
  // components throws, so callers need no null check.
  for (const auto& component : object.components()) {
    if (!component->IsAlive() || type != component->TypeName()) continue;
    if (index-- == 0) return component.get();
  }
  throw CommandError(Quoted(PathOf(object)) + " has no " + type + " component" + (Find(c, "index") ? " at that index" : ""));
}

Json Driver::Load(const json& c) {
  const json* scene = Find(c, "scene");
  if (!scene || !(scene->is_string() || scene->is_number_integer()))
    throw CommandError("\"scene\" must be a build index or a scene name");
  std::string error;
  // LoadScene takes one string for both kinds, so build index 3 is passed as "3".
  if (!app_.LoadScene(scene->is_string() ? scene->get<std::string>() : std::to_string(scene->get<long long>()), &error))
    throw CommandError(error);
  const Scene& active = app_.engine().scenes().activeScene();
  Json answer = Ok();
  answer["scene"] = active.name;
  answer["index"] = active.buildIndex;
  return answer;
}

Json Driver::Step(const json& c) {
  // Zero frames is allowed and just reports the current frame and time.
  RunFrames(static_cast<int>(OptionalInt(c, "frames", 1, 0, InputRecording::kMaxFrames)));
  return FrameInfo();
}

Json Driver::Pointer(const json& c) {
  std::string phase = StringParam(c, "phase");
  glm::vec2 at = PointParam(c);
  if (phase == "down")
    input_->Queue({InputEvent::Kind::PointerPress, at, ""});
  else if (phase == "move")
    input_->Queue({InputEvent::Kind::PointerMove, at, ""});
  else if (phase == "up")
    input_->Queue({InputEvent::Kind::PointerRelease, at, ""});
  else
    throw CommandError("\"phase\" must be \"down\", \"move\" or \"up\"");
  Json answer = Ok();
  // The event waits for the next frame: with frameCount at 10, it is announced for frame 11.
  answer["atFrame"] = app_.engine().time().frameCount + 1;
  return answer;
}

Json Driver::Key(const json& c) {
  std::string key = StringParam(c, "key");
  if (key.empty()) throw CommandError("\"key\" must name a key");
  std::string phase = OptionalString(c, "phase", "press");
  if (phase == "press") {
    input_->Queue({InputEvent::Kind::KeyPress, {}, key});
    // The release is queued one frame after the press, so the key is held for a frame and the two
    // do not fall together.
    input_->Queue({InputEvent::Kind::KeyRelease, {}, key}, 1);
  } else if (phase == "down") {
    input_->Queue({InputEvent::Kind::KeyPress, {}, key});
  } else if (phase == "up") {
    input_->Queue({InputEvent::Kind::KeyRelease, {}, key});
  } else {
    throw CommandError("\"phase\" must be \"press\", \"down\" or \"up\"");
  }
  Json answer = Ok();
  answer["atFrame"] = app_.engine().time().frameCount + 1;
  return answer;
}

Json Driver::Tap(const json& c) {
  GameObject& object = TargetObject(c);
  if (!object.activeInHierarchy()) throw CommandError(Quoted(PathOf(object)) + " is not active");
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect) throw CommandError(Quoted(PathOf(object)) + " is not a UI element (no RectTransform)");
  const Rect& onScreen = rect->screenRect();
  if (onScreen.size().x <= 0.0f || onScreen.size().y <= 0.0f)
    throw CommandError(Quoted(PathOf(object)) + " has no area on the screen (not laid out yet?)");
  // Through the input like a finger, so the UI decides what the tap hits.
  glm::vec2 at = onScreen.center();
  input_->Queue({InputEvent::Kind::PointerPress, at, ""});
  input_->Queue({InputEvent::Kind::PointerRelease, at, ""}, 1);
  // Two frames are needed, the first for the press and the second for the release. The tap may
  // destroy its target, so object, rect and onScreen must not be used from here on; the answer
  // takes the point from the copy in at.
  RunFrames(2);
  Json answer = FrameInfo();
  answer["x"] = at.x;
  answer["y"] = at.y;
  return answer;
}

Json Driver::Get(const json& c) {
  GameObject& object = TargetObject(c);
  JsonFieldWriter writer;
  std::string type = StringParam(c, "component");
  Json fields;
  // The result says whether type is a built-in name; only for other names are the object's
  // components searched, so "index" has no effect on built-in ones.
  if (DescribeBuiltIn(type, writer, object)) {
    fields = writer.result();
    if (type == "GameObject") fields["activeInHierarchy"] = object.activeInHierarchy();
  } else {
    Component* component = FindComponent(object, c);
    component->Describe(writer);
    // The flag every component has beside its authored fields; read-only here.
    fields = Json{{"enabled", component->enabled()}};
    // Laid over the flag, so a component that describes a field named "enabled" shows its own
    // value.
    fields.update(writer.result());
  }
  Json answer = Ok();
  answer["value"] = Find(c, "field") ? Navigate(fields, StringParam(c, "field")) : fields;
  return answer;
}

namespace {

// Reads `patch` into the fields; references by id are resolved against the world's objects.
void WriteFields(Engine& engine, const json& patch, const std::string& what, bool resolve,
                 const std::function<void(FieldVisitor&)>& describe) {
  // The callback runs the target's own field description with a reader in place of a writer.
  // Reading errors gather in the context and are thrown after the reader is done.
  LoadContext context;
  context.file = "set";
  context.object = what;
  JsonFieldReader reader(patch, context);
  describe(reader);
  reader.CheckUnknown();
  if (context.Failed()) throw CommandError(context.error);
  // References are only noted during the reading. Each is resolved here in turn: the id gives an
  // object, an optional sub-path leads to a child below it, and the field's kind picks the fitting
  // object from there.
  for (const auto& pending : context.pendingRefs) {
    GameObject* target = FindObjectById(engine, pending.id);
    if (target && !pending.subPath.empty()) {
      Transform* child = target->transform().Find(pending.subPath);
      target = child ? &child->gameObject() : nullptr;
    }
    Object* object = target ? pending.kind->fromObject(*target) : nullptr;
    if (!object) throw CommandError("field " + Quoted(pending.field) + ": no fitting object with id " + std::to_string(pending.id));
    // Without resolve, a reference has been checked by now but is left unset.
    if (resolve) pending.ref->Reset(object);
  }
}

}  // namespace

Json Driver::Set(const json& c) {
  GameObject& object = TargetObject(c);
  std::string type = StringParam(c, "component");
  std::string field = StringParam(c, "field");
  const json* value = Find(c, "value");
  if (!value) throw CommandError("\"value\" is missing");
  // Made before anything is written, so a bad path or a list index throws with the object
  // unchanged.
  json patch = PatchFor(field, *value);
  std::string what = PathOf(object) + "/" + type;
  Engine& engine = app_.engine();
  // What the probe collects is not used; describing into it only tells whether type is a built-in
  // name.
  JsonFieldWriter probe;
  if (DescribeBuiltIn(type, probe, object)) {
    WriteFields(engine, patch, what, true, [&](FieldVisitor& v) { DescribeBuiltIn(type, v, object); });
  } else {
    Component* component = FindComponent(object, c);
    // A trial on a fresh copy first: a bad value must not leave the real one half written.
    if (const ComponentType* registered = TypeRegistry::Instance().FindComponent(type)) {
      std::unique_ptr<Component> trial = registered->create();
      // The ids are checked but not set, since the copy is gone at the end of this block.
      WriteFields(engine, patch, what, false, [&](FieldVisitor& v) { trial->Describe(v); });
    }
    WriteFields(engine, patch, what, true, [&](FieldVisitor& v) { component->Describe(v); });
  }
  return Ok();
}

Json Driver::Call(const json& c) {
  GameObject& object = TargetObject(c);
  Component* component = FindComponent(object, c);
  std::string method = StringParam(c, "method");
  // Only methods registered for the type can be called. An unregistered type and an unknown method
  // both leave invoke null and get the same answer.
  const ComponentType* type = TypeRegistry::Instance().FindComponent(component->TypeName());
  const MethodInvoker* invoke = type ? type->FindMethod(method) : nullptr;
  if (!invoke) throw CommandError(std::string(component->TypeName()) + " has no callable method " + Quoted(method));
  // Converted before the call, so a bad argument throws without the method having run.
  EventArg arg = ArgFrom(Find(c, "arg"));
  (*invoke)(*component, arg);
  return Ok();
}

namespace {

// The id can be sent back as "object" to name this object in a later command.
Json Describe(const GameObject& object) {
  Json components = Json::array();
  for (const auto& component : object.components())
    if (component->IsAlive()) components.push_back(component->TypeName());
  return Json{{"name", object.name()},
              {"id", object.InstanceId()},
              {"path", PathOf(object)},
              {"active", object.activeInHierarchy()},
              {"components", std::move(components)},
              {"children", object.transform().childCount()}};
}

// The list is flat and depth first: an object is followed by its whole subtree before its next
// sibling. If A has the child B and C stands beside A, a recursive list reads A, B, C, and only
// the paths show the nesting.
void ListInto(const std::vector<GameObject*>& objects, bool recursive, Json& out) {
  for (GameObject* object : objects) {
    out.push_back(Describe(*object));
    if (!recursive) continue;
    std::vector<GameObject*> children;
    for (Transform* child : object->transform().children())
      if (child->gameObject().IsAlive()) children.push_back(&child->gameObject());
    ListInto(children, true, out);
  }
}

}  // namespace

Json Driver::List(const json& c) {
  std::vector<GameObject*> objects;
  // A target is not listed itself, only its living direct children; without a target the list
  // starts from the root objects.
  if (Find(c, "path") || Find(c, "object")) {
    for (Transform* child : TargetObject(c).transform().children())
      if (child->gameObject().IsAlive()) objects.push_back(&child->gameObject());
  } else {
    objects = RootObjects(app_.engine());
  }
  Json answer = Ok();
  answer["objects"] = Json::array();
  ListInto(objects, OptionalBool(c, "recursive", false), answer["objects"]);
  return answer;
}

// The two numbers are meant to be given back as "since" to log and analytics, to read only what
// came after this point.
Json Driver::Mark(const json&) {
  Json answer = Ok();
  answer["log"] = Log::Mark();
  answer["analytics"] = AnalyticsSdk::Mark();
  return answer;
}

Json Driver::LogSince(const json& c) {
  auto since = static_cast<std::size_t>(OptionalInt(c, "since", 0, 0, LLONG_MAX));
  Json lines = Json::array();
  for (const LogLine& line : Log::Since(since)) lines.push_back(Json{{"level", LevelName(line.level)}, {"text", line.text}});
  Json answer = Ok();
  answer["lines"] = std::move(lines);
  // Sent as the next "since", it goes on where this answer stopped; without "since" the reading
  // starts from 0.
  answer["next"] = Log::Mark();
  return answer;
}

Json Driver::Analytics(const json& c) {
  auto since = static_cast<std::size_t>(OptionalInt(c, "since", 0, 0, LLONG_MAX));
  Json events = Json::array();
  for (const AnalyticsEvent& event : AnalyticsSdk::Since(since)) {
    // Made an object at once, so an event without parameters answers {} and not null.
    Json params = Json::object();
    // The visit stores the value with the type it holds, so a number is not turned into text.
    for (const auto& param : event.params) std::visit([&](const auto& v) { params[param.first] = v; }, param.second);
    events.push_back(Json{{"name", event.name}, {"params", std::move(params)}});
  }
  Json answer = Ok();
  answer["events"] = std::move(events);
  answer["next"] = AnalyticsSdk::Mark();
  return answer;
}

Json Driver::Prefs(const json& c) {
  std::string op = StringParam(c, "op");
  // The tr:: is needed because Prefs alone means this member function here.
  KeyValueStore& store = tr::Prefs::Store();
  Json answer = Ok();
  if (op == "list") {
    answer["ints"] = store.Ints();
    answer["strings"] = store.Strings();
    return answer;
  }
  // A write that does not reach the file is an error, not an "ok".
  std::string error;
  // The store call is the argument, so it has run and filled error before the body looks at it;
  // this is why error is captured by reference.
  auto written = [&error](bool ok) {
    if (!ok) throw CommandError(error);
  };
  if (op == "deleteAll") {
    written(store.DeleteAll(&error));
    return answer;
  }
  // Read only now because list and deleteAll need no key. An unknown op without a key is therefore
  // answered with the complaint about the key.
  std::string key = StringParam(c, "key");
  if (op == "get") {
    answer["key"] = key;
    answer["exists"] = store.HasKey(key);
    if (store.Ints().count(key))
      answer["value"] = store.GetInt(key);
    else if (store.Strings().count(key))
      answer["value"] = store.GetString(key);
    else
      answer["value"] = nullptr;
  } else if (op == "set") {
    // The JSON type decides how the value is stored: "5" goes in as a string and 5 as an int. An
    // absent value ends in the same error as one of the wrong type.
    const json* value = Find(c, "value");
    if (value && value->is_string())
      written(store.SetString(key, value->get<std::string>(), &error));
    else if (auto n = value ? IntegerIn(*value, INT_MIN, INT_MAX) : std::nullopt)
      written(store.SetInt(key, static_cast<int>(*n), &error));
    else
      throw CommandError("\"value\" must be a 32-bit integer or a string");
  } else if (op == "delete") {
    written(store.DeleteKey(key, &error));
  } else {
    throw CommandError("\"op\" must be \"get\", \"set\", \"delete\", \"deleteAll\" or \"list\"");
  }
  return answer;
}

Json Driver::Ad(const json& c) {
  std::string name = StringParam(c, "outcome");
  auto outcome = ScriptedAds::ParseOutcome(name);
  if (!outcome)
    throw CommandError("\"outcome\" must be \"watched\", \"closedEarly\", \"clicked\", \"displayFailure\" or \"noFill\"");
  ScriptedAds::PushOutcome(*outcome);
  Json answer = Ok();
  // Counted after the push, so the number covers outcomes still waiting from earlier commands as
  // well.
  answer["queued"] = ScriptedAds::PendingOutcomes();
  return answer;
}

Json Driver::Consent(const json& c) {
  auto dialog = ScriptedAds::ParseConsentDialog(StringParam(c, "dialog"));
  if (!dialog) throw CommandError("\"dialog\" must be \"unknown\", \"applies\" or \"doesNotApply\"");
  // Stays empty when "granted" is left out, so SetConsent can tell that from an explicit false.
  std::optional<bool> granted;
  if (Find(c, "granted")) granted = OptionalBool(c, "granted", false);
  ScriptedAds::SetConsent(*dialog, granted);
  return Ok();
}

Json Driver::Screenshot(const json& c) {
  std::string path = StringParam(c, "path");
  if (!screenshot_) throw CommandError("screenshots need the renderer, and this run has none (headless, or no renderer in this build)");
  std::string error;
  // The callback may fail without giving a reason, and the answer must still carry a text.
  if (!screenshot_(path, &error)) throw CommandError(error.empty() ? "the screenshot failed" : error);
  Json answer = Ok();
  answer["path"] = path;
  return answer;
}

// The app going to the background and coming back, as a phone does it.
Json Driver::Pause(const json& c) {
  const json* paused = Find(c, "paused");
  if (!paused || !paused->is_boolean()) throw CommandError("\"paused\" must be true or false");
  app_.engine().SetApplicationPaused(paused->get<bool>());
  Json answer = Ok();
  // Read back from the engine, so the answer shows the state it is in and not just the request.
  answer["paused"] = app_.engine().applicationPaused();
  return answer;
}

// At most one change per line: stop the clock at a moment, move it on, or give it back to the
// system; then the time the game reads.
Json Driver::ClockCommand(const json& c) {
  // With none of the three keys, the command changes nothing and only tells the time.
  const int changes = (Find(c, "set") ? 1 : 0) + (Find(c, "advance") ? 1 : 0) + (Find(c, "system") ? 1 : 0);
  if (changes > 1) throw CommandError("one of \"set\", \"advance\" or \"system\" at a time");
  if (Find(c, "set")) {
    const std::string text = StringParam(c, "set");
    std::optional<DateTime> moment = ParseClockText(text);
    if (!moment) throw CommandError("\"set\" must be a moment like \"2026-12-25 10:00:00\", not " + Quoted(text));
    Clock::Set(*moment);
  } else if (Find(c, "advance")) {
    // A hundred years of 366 days is 3,162,240,000 seconds, which is beyond a signed 32-bit
    // integer and hence the long long.
    constexpr long long kCentury = 100LL * 366 * 24 * 3600;
    const long long seconds = IntParam(c, "advance", -kCentury, kCentury);
    // The sum is tried on a separate value, so a refused step leaves the clock where it was.
    if (!Clock::Now().AddSeconds(seconds).IsValid()) throw CommandError("\"advance\" would take the clock past the calendar");
    Clock::Advance(seconds);
  } else if (Find(c, "system")) {
    // A false is refused because it would not say what the clock should do instead.
    if (!OptionalBool(c, "system", false)) throw CommandError("\"system\" can only be true");
    Clock::UseSystem();
  }
  Json answer = Ok();
  answer["now"] = ClockText(Clock::Now());
  answer["set"] = Clock::IsSet();
  return answer;
}

Json Driver::Quit(const json&) {
  // Only the flag is set, so this answer is still written before Run leaves its loop.
  quit_ = true;
  return Ok();
}

}  // namespace tr
