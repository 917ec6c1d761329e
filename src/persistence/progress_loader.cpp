/*
 * Maps a record name to its file and reads, replaces or discards that file. Replace reports a
 * failure through the log and its return value, so the caller can go on with the record in memory.
 */
#include "persistence/progress_loader.h"

#include <fstream>

#include "platform/core/log.h"
#include "platform/storage/file_system.h"

namespace tr::record_files {

std::filesystem::path PathFor(std::string_view stem) {
  return FileSystem::DataFolder() / "Data" / (std::string(stem) + ".dat");
}

// A missing file is not an error; a file that exists but cannot be read is (an empty stream
// fails to parse).
std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path) {
  if (!FileSystem::Exists(path)) return std::nullopt;
  // Nullopt is kept for a missing file, which the loader answers with the defaults alone; empty
  // bytes go to the parser instead.
  return FileSystem::ReadBytes(path).value_or(std::vector<std::uint8_t>{});
}

void Discard(const std::filesystem::path& path, std::string_view reason) {
  Log::Error("[CRITICAL] Can't read progress!" + path.string());
  Log::Info("[WARN] " + std::string(reason));
  FileSystem::Delete(path);
}

bool Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path folder = path.parent_path();
  // The folder may be gone, since ProgressDeleter removes it whole, so each save makes sure of it
  // first.
  if (!FileSystem::CreateDirectories(folder)) {
    LogSaveFailure("cannot create " + folder.string());
    return false;
  }
  std::string error;
  if (!FileSystem::WriteAtomic(path, bytes, &error)) {
    LogSaveFailure(error);
    return false;
  }
  return true;
}

void LogSaveFailure(std::string_view message) { Log::Error("[CRITICAL] " + std::string(message)); }

}  // namespace tr::record_files
