#pragma once
#include <cstdint>
#include <exception>
#include <filesystem>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/record_format.h"
#include "platform/storage/file_system.h"

namespace tr {

namespace record_files {
// Far above any record the game writes; a larger file is not read into memory at all.
inline constexpr std::size_t kMaxRecordBytes = 64u << 20;

// Data folder + "/Data/" + stem + ".dat".
std::filesystem::path PathFor(std::string_view stem);
FileSystem::ReadResult Read(const std::filesystem::path& path);
// Logs the unreadable file and removes it.
void Discard(const std::filesystem::path& path, std::string_view reason);
// Logs a file that is there but could not be read; it is kept.
void LogKept(const std::filesystem::path& path, std::string_view reason);
void LogNotSaved(const std::filesystem::path& path);
void LogReadAgain(const std::filesystem::path& path);
// Replaces the file atomically (temporary file, flush, rename); logs and returns false on failure,
// leaving the old file as it was.
bool Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void LogSaveFailure(std::string_view message);
}  // namespace record_files

// One record kept in memory and mirrored in its own file. The file is read once, when the
// loader is made; it is written only by Save.
//
// Only bytes that were read and found invalid make a file unreadable (it is removed). A file
// that is there but cannot be read now (no file handles, an I/O error, too little memory)
// is kept: the record plays from its defaults and Save does not write over the file until
// it can be read again.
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

  // A failed save logs its line and leaves the file and the record as they were. While the
  // file could not be read, Save tries it again first; once it reads, its record replaces
  // the one played from the defaults and the file stays as it is.
  void Save() {
    if (fileKept) {
      Outcome again = ReadFile();
      if (again == Outcome::Kept) {
        record_files::LogNotSaved(path);
        return;
      }
      fileKept = false;
      if (again == Outcome::Loaded) {
        record_files::LogReadAgain(path);
        return;
      }
    }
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
  enum class Outcome { NoRecord, Loaded, Kept };

  void Load(T defaults) {
    data = std::move(defaults);
    fileKept = ReadFile() == Outcome::Kept;
  }

  // Reads the file into `data`; `data` stays as it is unless a record was read.
  Outcome ReadFile() {
    FileSystem::ReadResult file = record_files::Read(path);
    if (file.status == FileSystem::ReadStatus::Missing) return Outcome::NoRecord;
    if (!file.ok()) {
      record_files::LogKept(path, file.error);
      return Outcome::Kept;
    }
    try {
      data = RecordFormat<T>::Read(file.bytes);
      return Outcome::Loaded;
    } catch (const nrbf::FormatError& e) {
      record_files::Discard(path, e.what());
      return Outcome::NoRecord;
    } catch (const std::bad_alloc&) {
      record_files::LogKept(path, "not enough memory to read it");
      return Outcome::Kept;
    } catch (const std::exception& e) {
      record_files::LogKept(path, e.what());
      return Outcome::Kept;
    }
  }

  T data;
  std::filesystem::path path;
  bool fileKept = false;
};

}  // namespace tr
