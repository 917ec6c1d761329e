/*
 * Holds integers and strings in two in-memory maps and writes the whole store back when a change
 * is saved. Opening reads the file once, and the getters then answer from memory. A change runs
 * through Writable, then the maps, then Save, which replaces the file atomically. While fileKept_
 * is set, the file exists but could not be read or moved aside, and nothing is written over it.
 * Prefs keeps one shared store, opened on first use.
 */
#include "platform/storage/key_value_store.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "platform/core/json_field_reader.h"
#include "platform/core/log.h"
#include "platform/storage/file_system.h"

namespace tr {

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? fallback : it->second;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? std::string(fallback) : it->second;
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return ints_.find(key) != ints_.end() || strings_.find(key) != strings_.end();
}

// While the file could not be read, a write first reads it again, so that the change lands
// on the stored values; if it still cannot be read, the change stays in memory only.
bool KeyValueStore::Writable(std::string* error) {
  if (!fileKept_) return true;
  if (ReadFile()) {
    fileKept_ = false;
    return true;
  }
  std::string why = "Cannot save preferences: " + file_.string() + " cannot be read, so it is not written over";
  Log::Error("[ERROR]>>>> " + why);
  if (error) *error = why;
  return false;
}

bool KeyValueStore::SetInt(std::string_view key, int value, std::string* error) {
  // Must come before the change: Writable may read the file again and replace both maps, which
  // would drop a value set earlier in this call.
  bool writable = Writable(error);
  // A key has one type at a time, so setting an integer removes a string of the same name.
  strings_.erase(std::string(key));
  ints_[std::string(key)] = value;
  return writable && Save(error);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value, std::string* error) {
  bool writable = Writable(error);
  ints_.erase(std::string(key));
  strings_[std::string(key)] = std::string(value);
  return writable && Save(error);
}

bool KeyValueStore::DeleteKey(std::string_view key, std::string* error) {
  bool writable = Writable(error);
  // Both maps are tried. When neither held the key nothing changed, so the call succeeds without a
  // write.
  bool removed = ints_.erase(std::string(key)) + strings_.erase(std::string(key)) > 0;
  return writable && (!removed || Save(error));
}

bool KeyValueStore::DeleteAll(std::string* error) {
  bool writable = Writable(error);
  ints_.clear();
  strings_.clear();
  return writable && Save(error);
}

std::optional<KeyValueStore::Contents> KeyValueStore::Parse(std::string_view text, std::string* error) {
  using nlohmann::json;
  json doc = json::parse(text, nullptr, false);
  auto fail = [&](const std::string& why) -> std::optional<Contents> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("not a JSON object");
  Contents contents;
  // Either section may be absent and then stays empty, but one bad entry rejects the whole text,
  // so a caller does not get half a store.
  if (auto it = doc.find("int"); it != doc.end()) {
    if (!it->is_object()) return fail("\"int\" is not an object");
    for (auto& [key, value] : it->items()) {
      // A number written as 1.0 is a float to the JSON library and is refused here.
      if (!value.is_number_integer()) return fail("\"" + key + "\" is not an integer");
      auto v = IntegerIn(value, INT32_MIN, INT32_MAX);
      if (!v) return fail("\"" + key + "\" is out of range");
      contents.ints[key] = static_cast<int>(*v);
    }
  }
  if (auto it = doc.find("string"); it != doc.end()) {
    if (!it->is_object()) return fail("\"string\" is not an object");
    for (auto& [key, value] : it->items()) {
      if (!value.is_string()) return fail("\"" + key + "\" is not a string");
      contents.strings[key] = value.get<std::string>();
    }
  }
  return contents;
}

std::string KeyValueStore::Format(const Contents& contents) {
  // Both sections are written even when empty: a single integer a = 1 gives an "int" object with a
  // and an empty "string" object.
  nlohmann::json doc = {{"int", nlohmann::json::object()}, {"string", nlohmann::json::object()}};
  for (auto& [key, value] : contents.ints) doc["int"][key] = value;
  for (auto& [key, value] : contents.strings) doc["string"][key] = value;
  return doc.dump(1);
}

void KeyValueStore::Load() {
  ints_.clear();
  strings_.clear();
  fileKept_ = !ReadFile();
}

namespace {

// "prefs.json.bad", or the first of ".bad.2", ".bad.3", ... that is free: an earlier bad file
// is never overwritten.
std::filesystem::path FreeBadName(const std::filesystem::path& file) {
  auto bad = file;
  bad += ".bad";
  // The first name has no number, so counting starts at 2; a folder of that name counts as taken
  // too.
  for (int n = 2; FileSystem::Exists(bad) || FileSystem::DirectoryExists(bad); ++n) {
    bad = file;
    bad += ".bad." + std::to_string(n);
  }
  return bad;
}

}  // namespace

// False when the file is there but could not be read (the values stay as they are).
bool KeyValueStore::ReadFile() {
  FileSystem::ReadResult file = FileSystem::Read(file_);
  // Having no file yet is no failure: true lets the next write create it.
  if (file.status == FileSystem::ReadStatus::Missing) return true;
  if (!file.ok()) {
    Log::Error("[ERROR]>>>> Cannot read preferences " + file.error + "; using defaults, the file is kept");
    return false;
  }
  std::string error;
  std::optional<Contents> contents = Parse(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), &error);
  if (!contents) {
    auto bad = FreeBadName(file_);
    bool renamed = FileSystem::Rename(file_, bad);
    std::string kept = renamed ? "kept as " + bad.string()
                               : "could not be renamed to " + bad.string() + " and is left in place, not written over";
    Log::Error("[ERROR]>>>> Unreadable preferences " + file_.string() + " (" + error + "), " + kept + "; using defaults");
    // Once the bad file is moved away its name is free to write; if the move failed, false keeps
    // later writes off it.
    return renamed;
  }
  // The maps change only after the whole text has parsed.
  ints_ = std::move(contents->ints);
  strings_ = std::move(contents->strings);
  return true;
}

bool KeyValueStore::Save(std::string* error) {
  std::string why;
  if (!FileSystem::CreateDirectories(file_.parent_path()))
    why = "cannot create " + file_.parent_path().string();
  else if (FileSystem::WriteAtomic(file_, Format({ints_, strings_}), &why))
    return true;
  Log::Error("[ERROR]>>>> Cannot save preferences: " + why);
  if (error) *error = "Cannot save preferences: " + why;
  return false;
}

namespace {
std::unique_ptr<KeyValueStore>& SharedStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}
}  // namespace

KeyValueStore& Prefs::Store() {
  auto& store = SharedStore();
  // The path is fixed when the store opens, so a later SetDataFolder has no effect here until
  // Reopen.
  if (!store) store = std::make_unique<KeyValueStore>(FileSystem::DataFolder() / "prefs.json");
  return *store;
}

// Destroys the store, so references from an earlier Store() call must not be used afterwards.
void Prefs::Reopen() { SharedStore().reset(); }

}  // namespace tr
