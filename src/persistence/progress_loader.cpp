/*
 * Path building, size-limited reading, atomic replacement and logging for the record files, kept
 * out of the ProgressLoader template. None of it holds state: the loader decides whether an
 * unreadable file is discarded or kept, and these functions carry that out.
 */
#include "persistence/progress_loader.h"

#include "platform/core/log.h"

namespace tr::record_files {

// The suffix is appended, not set as an extension, so a stem "a.b" gives "a.b.dat".
std::filesystem::path PathFor(std::string_view stem) {
  return FileSystem::DataFolder() / "Data" / (std::string(stem) + ".dat");
}

FileSystem::ReadResult Read(const std::filesystem::path& path) { return FileSystem::Read(path, kMaxRecordBytes); }

void Discard(const std::filesystem::path& path, std::string_view reason) {
  Log::Error("[CRITICAL] Can't read progress!" + path.string());
  Log::Info("[WARN] " + std::string(reason));
  FileSystem::Delete(path);
}

void LogKept(const std::filesystem::path& path, std::string_view reason) {
  Log::Error("[CRITICAL] Can't open progress!" + path.string());
  Log::Info("[WARN] " + std::string(reason) + "; the file is kept and not saved over until it can be read");
}

void LogNotSaved(const std::filesystem::path& path) {
  Log::Error("[CRITICAL] Not saved: " + path.string() + " still cannot be read");
}

void LogReadAgain(const std::filesystem::path& path) {
  Log::Info("[WARN] " + path.string() + " can be read again; its record replaces the one played since");
}

bool Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path folder = path.parent_path();
  // The folder may not exist yet, or may be gone after ProgressDeleter::DeleteData, so each save
  // creates it before the temporary file is written.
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
