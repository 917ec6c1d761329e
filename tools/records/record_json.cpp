/*
 * Converts game records between their binary form and JSON. Both directions pick the record type
 * by class name and leave the binary layout to RecordFormat. Progression and HardProgression share
 * the helpers for their common fields. JSON input is checked field by field, and a bad field
 * raises std::invalid_argument before anything is encoded.
 */
#include "record_json.h"

#include <stdexcept>

#include "persistence/record_format.h"
#include "platform/core/json_field_reader.h"

namespace tr::records_tool {
namespace {

Json ResultsToJson(const Progression& p) {
  Json results = Json::array();
  for (const auto& [level, r] : p.records)
    results.push_back({{"level", level}, {"highscore", r.highscore}, {"maxHighscore", r.maxHighscore}});
  return results;
}

// The class name is a parameter because a HardProgression also passes through here as its
// Progression base. Json keeps insertion order, so "class" is printed first.
Json ToJson(const Progression& p, std::string_view className) {
  return {{"class", className},
          {"currentLevel", p.currentLevel},
          {"lastOpenLevel", p.lastOpenLevel},
          {"records", ResultsToJson(p)}};
}

// Returns a reference into the given JSON, which must outlive it. A value that is not an object is
// reported as a missing field.
const Json& Field(const Json& json, const char* name) {
  if (!json.is_object() || !json.contains(name)) throw std::invalid_argument(std::string("missing field \"") + name + "\"");
  return json.at(name);
}

// The range is checked before the cast, so 2147483648 is rejected and does not wrap.
int Int(const Json& json, const char* name) {
  const Json& v = Field(json, name);
  auto n = IntegerIn(v, INT32_MIN, INT32_MAX);
  if (!n) throw std::invalid_argument(std::string("\"") + name + "\" must be a 32-bit integer");
  return static_cast<int>(*n);
}

// Duplicates collapse silently: [3, 3, 5] becomes {3, 5}.
std::set<int> IntSet(const Json& json, const char* name) {
  const Json& v = Field(json, name);
  if (!v.is_array()) throw std::invalid_argument(std::string("\"") + name + "\" must be an array of integers");
  std::set<int> out;
  for (const Json& e : v) {
    // Wrapping the element in a one-field object lets Int check it and name the array in its
    // error.
    Json holder = {{name, e}};
    out.insert(Int(holder, name));
  }
  return out;
}

// Expects p.records to be empty, because a level already present counts as listed twice. A throw
// can leave p partly filled; the callers here discard it.
void ReadProgression(const Json& json, Progression& p) {
  p.currentLevel = Int(json, "currentLevel");
  p.lastOpenLevel = Int(json, "lastOpenLevel");
  const Json& records = Field(json, "records");
  if (!records.is_array()) throw std::invalid_argument("\"records\" must be an array");
  for (const Json& r : records) {
    int level = Int(r, "level");
    // emplace does not overwrite an existing key, and its false result is what exposes a repeated
    // level.
    if (!p.records.emplace(level, Progression::LevelResult{}).second)
      throw std::invalid_argument("level " + std::to_string(level) + " is listed twice");
    p.records[level].highscore = Int(r, "highscore");
    p.records[level].maxHighscore = Int(r, "maxHighscore");
  }
}

template <typename T>
std::vector<std::uint8_t> Encode(const T& record) {
  std::vector<std::uint8_t> bytes;
  RecordFormat<T>::Write(record, bytes);
  return bytes;
}

}  // namespace

// The root class name is read first to choose the type that decodes the bytes; an unknown name
// raises FormatError.
Json RecordToJson(std::span<const std::uint8_t> bytes) {
  std::string name = RootClassName(bytes);
  if (name == "Progression") return ToJson(RecordFormat<Progression>::Read(bytes), name);
  if (name == "HardProgression") {
    HardProgression h = RecordFormat<HardProgression>::Read(bytes);
    Json json = ToJson(h, name);
    json["unlockedLevels"] = h.unlockedLevels;
    return json;
  }
  if (name == "EventData") {
    Json parameters = Json::object();
    // Each value takes the JSON type of the alternative it holds. If a name occurs twice in the
    // record, the later value replaces the earlier one.
    for (const auto& parameter : RecordFormat<EventData>::Read(bytes).parameters)
      std::visit([&](const auto& v) { parameters[parameter.first] = v; }, parameter.second);
    return {{"class", name}, {"parameters", parameters}};
  }
  if (name == "SkinShop") {
    SkinShop s = RecordFormat<SkinShop>::Read(bytes);
    return {{"class", name}, {"current", s.current}, {"purchases", s.purchases}};
  }
  throw nrbf::FormatError("not a record class of the game: " + name);
}

// className decides the type. "class" in the JSON is an optional cross-check, so the output of
// RecordToJson can be passed back unchanged.
std::vector<std::uint8_t> RecordFromJson(const std::string& className, const Json& json) {
  if (!json.is_object()) throw std::invalid_argument("the record must be a JSON object");
  // contains has to come first, because operator[] on a const object requires the key to exist.
  if (json.contains("class") && json["class"] != className)
    throw std::invalid_argument("\"class\" says " + json["class"].dump() + ", not " + className);
  if (className == "Progression") {
    Progression p;
    ReadProgression(json, p);
    return Encode(p);
  }
  if (className == "HardProgression") {
    HardProgression h;
    ReadProgression(json, h);
    h.unlockedLevels = IntSet(json, "unlockedLevels");
    return Encode(h);
  }
  if (className == "EventData") {
    const Json& parameters = Field(json, "parameters");
    if (!parameters.is_object()) throw std::invalid_argument("\"parameters\" must be an object");
    EventData e;
    // The keys of a JSON object are unique already.
    for (const auto& [key, value] : parameters.items()) {
      // The JSON type is kept: "7" is stored as a string and 7 as an integer. A value that is not
      // a string must pass Int, whose error then names the parameter.
      if (value.is_string())
        e.parameters.emplace_back(key, value.get<std::string>());
      else
        e.parameters.emplace_back(key, Int(parameters, key.c_str()));
    }
    return Encode(e);
  }
  if (className == "SkinShop") {
    SkinShop s;
    s.current = Int(json, "current");
    s.purchases = IntSet(json, "purchases");
    return Encode(s);
  }
  throw std::invalid_argument("unknown record class " + className +
                              " (Progression, HardProgression, EventData or SkinShop)");
}

}  // namespace tr::records_tool
