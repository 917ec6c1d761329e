/*
 * Supplies the persistence tests with fixed sample records, a text form of each record, and a
 * temporary data folder. The samples and the texts are one half of a contract with the .NET peer,
 * so changing a value or a separator here breaks the comparison unless the peer changes too. The
 * folder class redirects process-wide storage, so one instance at a time should be alive.
 */
#pragma once
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <variant>

#include "persistence/event_data.h"
#include "persistence/hard_progression.h"
#include "persistence/progression.h"
#include "persistence/skin_shop.h"
#include "platform/storage/file_system.h"
#include "platform/storage/key_value_store.h"

namespace tr::test {

// The same samples as the .NET peer's (mono/Twinroad.cs), by file name.
inline Progression SampleProgression() {
  Progression p;
  p.currentLevel = 3;
  p.lastOpenLevel = 5;
  p.records[1] = {10, 12};
  // The second number is deliberately lower than the first, which exercises the raising of the
  // maximum to 11.
  p.records[2] = {11, 9};
  return p;
}
inline Progression SampleProgression500() {
  Progression p;
  p.currentLevel = 499;
  p.lastOpenLevel = 500;
  // Scores repeat every 30 levels: level 499 gets 19 and 21. The large count exercises the hash
  // capacity at 500 entries.
  for (int i = 0; i < 500; ++i) p.records[i] = {i % 30, i % 30 + 2};
  return p;
}
inline HardProgression SampleHard() {
  HardProgression h;
  h.currentLevel = 1;
  h.lastOpenLevel = 2;
  h.records[4] = {7, 8};
  h.unlockedLevels = {4, 9};
  return h;
}
inline EventData SampleEvent() {
  EventData e;
  e.Set("level_number", 12);
  // The last two characters take two and three bytes in UTF-8, so the length in bytes, 14, differs
  // from the 11 characters.
  e.Set("level_name", std::string("Level 12 \xc3\xa9\xe4\xb8\xad"));
  e.Set("result", std::string("game_closed"));
  e.Set("level_type", std::string("normal"));
  e.Set("level_diff", std::string("normal"));
  e.Set("time", -3);
  return e;
}
inline SkinShop SampleShop() {
  SkinShop s;
  s.current = 2;
  s.purchases = {0, 2, 5};
  return s;
}

// The peer's ToString() of each record.
inline std::string Describe(const Progression& p, const char* name = "Progression") {
  std::string s = std::string(name) + " current=" + std::to_string(p.currentLevel) +
                  " open=" + std::to_string(p.lastOpenLevel) + " records=[";
  bool first = true;
  for (const auto& [k, r] : p.records) {
    s += (first ? "" : ",") + std::to_string(k) + ":" + std::to_string(r.highscore) + "/" + std::to_string(r.maxHighscore);
    first = false;
  }
  return s + "]";
}
inline std::string Join(const std::set<int>& values) {
  std::string s;
  // An empty s marks the first number, which works because each number adds at least one digit.
  for (int v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
  return s;
}
inline std::string Describe(const HardProgression& h) {
  // The second argument selects the base class overload; without it this function would call
  // itself.
  return Describe(h, "HardProgression") + " unlocked=[" + Join(h.unlockedLevels) + "]";
}
inline std::string Describe(const EventData& e) {
  std::string s = "EventData [";
  bool first = true;
  for (const auto& [k, v] : e.parameters) {
    // The prefixes i: and s: keep the number 5 apart from the string "5".
    s += (first ? "" : ",") + k + "=" +
         (std::holds_alternative<int>(v) ? "i:" + std::to_string(std::get<int>(v)) : "s:" + std::get<std::string>(v));
    first = false;
  }
  return s + "]";
}
inline std::string Describe(const SkinShop& s) {
  return "SkinShop current=" + std::to_string(s.current) + " purchases=[" + Join(s.purchases) + "]";
}

// A fresh, empty data folder for each test.
class TempDataFolder {
 public:
  TempDataFolder() {
    std::random_device rd;
    folder_ = std::filesystem::temp_directory_path() / ("twinroad-persist-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder_);
    // The folder has to be set before Reopen, so that Prefs starts from the new empty folder.
    FileSystem::SetDataFolder(folder_);
    Prefs::Reopen();
  }
  ~TempDataFolder() {
    std::error_code ec;
    // The error code form does not throw when removal fails, which matters inside a destructor.
    std::filesystem::remove_all(folder_, ec);
    // Comes after the removal, so that Prefs does not pick up this test's files again.
    Prefs::Reopen();
  }
  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace tr::test
