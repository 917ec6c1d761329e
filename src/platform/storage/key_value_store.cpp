/*
 * Keeps integers and strings in two in-memory maps and mirrors them to one JSON file. The
 * constructor loads the file through Parse; after that, reads touch only the maps, while a change
 * rewrites the whole file through Format and FileSystem::WriteAtomic. Prefs holds one shared
 * store, opened on first use in the data folder of that moment.
 */
#include "platform/storage/key_value_store.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "platform/core/log.h"
#include "platform/storage/file_system.h"

namespace tr {

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  // The maps compare with std::less<>, so a string_view can be looked up without building a
  // std::string.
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

void KeyValueStore::SetInt(std::string_view key, int value) {
  // Setting a key removes it from the other map, so it has one type at a time: after SetInt,
  // GetString for that key returns its fallback.
  strings_.erase(std::string(key));
  ints_[std::string(key)] = value;
  Save();
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  ints_.erase(std::string(key));
  strings_[std::string(key)] = std::string(value);
  Save();
}

void KeyValueStore::DeleteKey(std::string_view key) {
  // The + makes both erases run, where || would skip the second once the first had removed
  // something. Deleting an unknown key does not touch the file.
  bool removed = ints_.erase(std::string(key)) + strings_.erase(std::string(key)) > 0;
  if (removed) Save();
}

void KeyValueStore::DeleteAll() {
  ints_.clear();
  strings_.clear();
  Save();
}

// Accepts an object with optional "int" and "string" sections; a missing section counts as empty
// and other top-level names are ignored. One bad entry rejects the whole text, so a caller never
// gets half a store.
std::optional<KeyValueStore::Contents> KeyValueStore::Parse(std::string_view text, std::string* error) {
  using nlohmann::json;
  // The false argument turns off exceptions: a syntax error gives a discarded value, tested below.
  json doc = json::parse(text, nullptr, false);
  auto fail = [&](const std::string& why) -> std::optional<Contents> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("not a JSON object");
  Contents contents;
  if (auto it = doc.find("int"); it != doc.end()) {
    if (!it->is_object()) return fail("\"int\" is not an object");
    for (auto& [key, value] : it->items()) {
      if (!value.is_number_integer()) return fail("\"" + key + "\" is not an integer");
      auto v = value.get<long long>();
      // Checked in the wider type before narrowing: 3000000000 exceeds 2147483647 and is refused
      // instead of turning into another number.
      if (v < INT32_MIN || v > INT32_MAX) return fail("\"" + key + "\" is out of range");
      contents.ints[key] = static_cast<int>(v);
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
  // Both sections start as explicit objects, so an empty store still writes {} for each, which
  // Parse accepts.
  nlohmann::json doc = {{"int", nlohmann::json::object()}, {"string", nlohmann::json::object()}};
  for (auto& [key, value] : contents.ints) doc["int"][key] = value;
  for (auto& [key, value] : contents.strings) doc["string"][key] = value;
  return doc.dump(1);
}

void KeyValueStore::Load() {
  ints_.clear();
  strings_.clear();
  // A missing file is the normal first run, so it leaves empty maps and logs nothing.
  if (!FileSystem::Exists(file_)) return;
  // This text is reported only when ReadText fails; otherwise Parse supplies its own reason.
  std::string error = "cannot read the file";
  std::optional<Contents> contents;
  if (auto text = FileSystem::ReadText(file_)) contents = Parse(*text, &error);
  if (!contents) {
    // Moved aside because the next Save would write over the original name and destroy what could
    // still be recovered by hand.
    auto bad = file_;
    bad += ".bad";
    FileSystem::Rename(file_, bad);
    Log::Error("[ERROR]>>>> Unreadable preferences " + file_.string() + " (" + error + "), kept as " +
               bad.string() + "; using defaults");
    return;
  }
  ints_ = std::move(contents->ints);
  strings_ = std::move(contents->strings);
}

void KeyValueStore::Save() {
  FileSystem::CreateDirectories(file_.parent_path());
  std::string error;
  if (!FileSystem::WriteAtomic(file_, Format({ints_, strings_}), &error))
    Log::Error("[ERROR]>>>> Cannot save preferences: " + error);
}

namespace {
std::unique_ptr<KeyValueStore>& SharedStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}
}  // namespace

KeyValueStore& Prefs::Store() {
  // The path is fixed when the store is created, so a later change of data folder has no effect
  // until Reopen. Reopen destroys the store, so references obtained from here earlier must not be
  // kept across it.
  auto& store = SharedStore();
  if (!store) store = std::make_unique<KeyValueStore>(FileSystem::DataFolder() / "prefs.json");
  return *store;
}

void Prefs::Reopen() { SharedStore().reset(); }

}  // namespace tr
