#pragma once
#include <cstdint>
#include <filesystem>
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

  static std::optional<std::vector<std::uint8_t>> ReadBytes(const Path& path);
  static std::optional<std::string> ReadText(const Path& path);

  // Opens the file, creating it when missing, and writes the bytes from its start.
  static bool WriteBytes(const Path& path, std::span<const std::uint8_t> bytes);
  // Writes a temporary file beside the target, flushes it to disk and renames it over the
  // target, so that a crash leaves either the old file or the new one, never a torn one.
  static bool WriteAtomic(const Path& path, std::span<const std::uint8_t> bytes,
                          std::string* error = nullptr);
  static bool WriteAtomic(const Path& path, const std::string& text, std::string* error = nullptr);
};

}  // namespace tr
