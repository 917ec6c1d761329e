#pragma once
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tr {

// The game's file access: the per-user data folder and the few operations the game uses.
// Every call is synchronous and reports failure instead of throwing.
class FileSystem {
 public:
  using Path = std::filesystem::path;

  // The launcher sets the data folder (the platform's per-user path or --data-dir).
  static void SetDataFolder(const Path& folder);
  static const Path& DataFolder();

  static bool Exists(const Path& path);
  static bool DirectoryExists(const Path& path);
  static bool CreateDirectories(const Path& path);
  static bool DeleteRecursive(const Path& path);
  static bool Delete(const Path& path);
  static bool Rename(const Path& from, const Path& to);

  // A read tells a missing file from one that is there but cannot be read, so that callers
  // never mistake a passing failure (no file handles, an I/O error) for an empty file.
  enum class ReadStatus { Ok, Missing, NotAFile, TooLarge, Failed };
  struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::vector<std::uint8_t> bytes;
    std::string error;  // "<path>: <why>" unless Ok
    bool ok() const { return status == ReadStatus::Ok; }
  };
  static ReadResult Read(const Path& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

  static std::optional<std::vector<std::uint8_t>> ReadBytes(const Path& path);
  static std::optional<std::string> ReadText(const Path& path);

  // Opens the file, creating it when missing, and writes the bytes from its start.
  static bool WriteBytes(const Path& path, std::span<const std::uint8_t> bytes);
  // Writes a temporary file of its own beside the target (unique per process and save, so
  // two writers never share one), flushes it to disk and renames it over the target: a crash
  // leaves either the old file or the new one, never a torn one.
  static bool WriteAtomic(const Path& path, std::span<const std::uint8_t> bytes,
                          std::string* error = nullptr);
  static bool WriteAtomic(const Path& path, const std::string& text, std::string* error = nullptr);
  // Removes the temporary files that writers killed mid-save left in the folder and its
  // subfolders; those of a process still running are kept.
  static void RemoveStaleTemporaries(const Path& folder);
};

}  // namespace tr
