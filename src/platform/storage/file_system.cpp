/*
 * Wraps POSIX and std::filesystem calls so that failures come back as false or nullopt. Reads load
 * a whole file into memory. The two WriteAtomic overloads share one path: a sibling temporary file
 * is filled through WriteAll, flushed, renamed over the target, and then the parent folder is
 * flushed too. The data folder is one process-wide value that other code reads to build its paths.
 */
#include "platform/storage/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tr {
namespace {

FileSystem::Path& DataFolderSlot() {
  // Built on first use, so callers during static initialization also get a valid path. Until
  // SetDataFolder replaces it, files land under the system's temporary directory.
  static FileSystem::Path folder = std::filesystem::temp_directory_path() / "twinroad-data";
  return folder;
}

// write() may accept fewer bytes than asked, so this continues from the count already done. An
// empty span succeeds without a system call.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A signal interrupted the call before it wrote anything, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A rename changes the folder's entry, not the file's contents, so the folder needs its own fsync
// for the new name to survive a power loss. An empty path, as parent_path() gives for a bare file
// name, means the current directory.
void SyncFolder(const FileSystem::Path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void FileSystem::SetDataFolder(const Path& folder) { DataFolderSlot() = folder; }
const FileSystem::Path& FileSystem::DataFolder() { return DataFolderSlot(); }

bool FileSystem::Exists(const Path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool FileSystem::DirectoryExists(const Path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool FileSystem::CreateDirectories(const Path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Judged by the end state, because create_directories returns false when the folder already
  // exists, and that counts as success here.
  return DirectoryExists(path);
}

// A path that does not exist is a success here, since remove_all reports an error only when
// something could not be removed. Delete differs: it returns false when there was nothing to
// remove.
bool FileSystem::DeleteRecursive(const Path& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  return !ec;
}

bool FileSystem::Delete(const Path& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec) && !ec;
}

bool FileSystem::Rename(const Path& from, const Path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(const Path& path) {
  // Opening at the end lets tellg give the size, so the buffer is allocated once. An empty file
  // yields an empty vector, not nullopt.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

std::optional<std::string> FileSystem::ReadText(const Path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

bool FileSystem::WriteBytes(const Path& path, std::span<const std::uint8_t> bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  // close comes first in the condition so that the descriptor is released even after a failed
  // write.
  ok = ::close(fd) == 0 && ok;
  return ok;
}

bool FileSystem::WriteAtomic(const Path& path, std::span<const std::uint8_t> bytes, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
    return false;
  };
  Path temp = path;
  // The temporary file stays in the target's folder, for example "prefs.json.tmp" for
  // "prefs.json", because rename can replace a file only within one filesystem.
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return fail("cannot create");
  // The contents must reach the disk before the rename; otherwise a crash could leave the new name
  // pointing at incomplete data.
  bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0) written = false;
  if (!written) {
    // unlink may overwrite errno, and fail() builds its message from it, so the original cause is
    // put back first.
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot write");
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot replace");
  }
  SyncFolder(path.parent_path());
  return true;
}

bool FileSystem::WriteAtomic(const Path& path, const std::string& text, std::string* error) {
  return WriteAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

}  // namespace tr
