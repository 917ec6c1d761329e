#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tr {

// Integers and strings with defaults, kept in one file that is replaced atomically on
// every write. An unreadable file gives defaults, one error line, and is kept as ".bad".
class KeyValueStore {
 public:
  explicit KeyValueStore(std::filesystem::path file);

  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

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
  void Save();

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
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
};

}  // namespace tr
