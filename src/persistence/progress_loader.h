#pragma once
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/record_format.h"

namespace tr {

namespace record_files {
// Data folder + "/Data/" + stem + ".dat".
std::filesystem::path PathFor(std::string_view stem);
std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path);
// Logs the unreadable file and removes it.
void Discard(const std::filesystem::path& path, std::string_view reason);
// Replaces the file atomically (temporary file, flush, rename); logs and returns false on failure,
// leaving the old file as it was.
bool Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void LogSaveFailure(std::string_view message);
}  // namespace record_files

// One record kept in memory and mirrored in its own file. The file is read once, when the
// loader is made; it is written only by Save.
template <typename T>
class ProgressLoader {
 public:
  static constexpr std::string_view savePath = "/Data/";

  // File "Save" + the record's class name + ".dat".
  explicit ProgressLoader(T defaults)
      : path(record_files::PathFor("Save" + std::string(RecordFormat<T>::kClassName))) {
    Load(std::move(defaults));
  }
  // File `filename` + ".dat".
  ProgressLoader(std::string_view filename, T defaults) : path(record_files::PathFor(filename)) {
    Load(std::move(defaults));
  }

  T& Data() { return data; }
  const T& Data() const { return data; }
  const std::filesystem::path& Path() const { return path; }

  // A failed save logs its line and leaves the file and the record as they were.
  void Save() {
    std::vector<std::uint8_t> bytes;
    try {
      RecordFormat<T>::Write(data, bytes);
    } catch (const std::exception& e) {
      record_files::LogSaveFailure(e.what());
      return;
    }
    record_files::Replace(path, bytes);
  }

 private:
  void Load(T defaults) {
    auto bytes = record_files::Read(path);
    if (!bytes) {
      data = std::move(defaults);
      return;
    }
    try {
      data = RecordFormat<T>::Read(*bytes);
    } catch (const std::exception& e) {
      record_files::Discard(path, e.what());
      data = std::move(defaults);
    }
  }

  T data;
  std::filesystem::path path;
};

}  // namespace tr
