#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tr {

// Integers and strings with defaults, kept in one file that is replaced atomically on
// every write. A file whose text is not a valid store gives defaults and one error line and
// is kept as ".bad" (".bad.2", ... when that is taken). A file that is there but cannot be
// read now is left alone: the store plays from defaults and reads it again before it writes.
// Writes return false with the reason when the file could not be written.
class KeyValueStore {
 public:
  explicit KeyValueStore(std::filesystem::path file);

  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  bool HasKey(std::string_view key) const;

  bool SetInt(std::string_view key, int value, std::string* error = nullptr);
  bool SetString(std::string_view key, std::string_view value, std::string* error = nullptr);
  bool DeleteKey(std::string_view key, std::string* error = nullptr);
  bool DeleteAll(std::string* error = nullptr);

  const std::filesystem::path& File() const { return file_; }
  const std::map<std::string, int, std::less<>>& Ints() const { return ints_; }
  const std::map<std::string, std::string, std::less<>>& Strings() const { return strings_; }

  // Parses a store file's text; nullopt when it is not a valid store.
  struct Contents {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> strings;
  };
  static std::optional<Contents> Parse(std::string_view text, std::string* error = nullptr);
  static std::string Format(const Contents& contents);

 private:
  void Load();
  bool ReadFile();
  bool Save(std::string* error);
  bool Writable(std::string* error);

  bool fileKept_ = false;  // the file is there but could not be read

  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, std::string, std::less<>> strings_;
};

// The game's preferences: the key-value store in the data folder ("prefs.json").
class Prefs {
 public:
  static KeyValueStore& Store();
  // Drops the open store so the next use reads the file again (a restart, or a new data folder).
  static void Reopen();

  static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
  static std::string GetString(std::string_view key, std::string_view fallback = "") {
    return Store().GetString(key, fallback);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
  static bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
  static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
  static bool DeleteAll() { return Store().DeleteAll(); }
};

}  // namespace tr
