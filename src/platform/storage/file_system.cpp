/*
 * Wraps POSIX calls and std::filesystem so that failures come back as a bool, a status or an empty
 * optional. Reads go through Read, which opens first and then checks the open descriptor. An
 * atomic write goes through a temporary file, a flush, a rename and a flush of the folder, in that
 * order. The writer's process id in the temporary's name lets a later cleanup tell leftovers from
 * saves still under way.
 */
#include "platform/storage/file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <cstdint>
#include <new>

namespace tr {
namespace {

constexpr const char* kTemporarySuffix = ".tmp";

// A function-local static, set up on first use; until SetDataFolder runs it is a folder under the
// system's temporary directory.
FileSystem::Path& DataFolderSlot() {
  static FileSystem::Path folder = std::filesystem::temp_directory_path() / "twinroad-data";
  return folder;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so each round goes on from what is done.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// "<file>.<pid>-<n>.tmp", created exclusively: each save has a file of its own.
int OpenTemporary(const FileSystem::Path& path, FileSystem::Path& temp) {
  static std::uint64_t counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path;
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + kTemporarySuffix;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Only a name already taken (EEXIST) is tried again, with the next count; other errors return
    // at once and leave errno for the caller's message.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The writer's process id in a temporary file's name; 0 for names of another form.
long WriterOf(const std::string& name) {
  // The name must end in the suffix. "prefs.json.123-4.tmp" loses it, and the digits between the
  // last dot and the last dash give 123. The limit of nine digits keeps the value within what
  // pid_t holds.
  std::string stem = name.substr(0, name.size() - std::strlen(kTemporarySuffix));
  auto dot = stem.rfind('.');
  auto dash = stem.rfind('-');
  if (dot == std::string::npos || dash == std::string::npos || dash < dot) return 0;
  std::string pid = stem.substr(dot + 1, dash - dot - 1);
  if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stol(pid);
}

// Signal 0 sends nothing and only tests that the process exists; EPERM means it exists but may not
// be signalled. Zero and negative numbers would address process groups, hence the first test.
bool ProcessRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Flushes the folder's entries, so that a rename in it can last through a power cut. Failure is
// not reported, as the new file is already in place.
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
  return DirectoryExists(path);
}

bool FileSystem::DeleteRecursive(const Path& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  return !ec;
}

// False also when there was nothing to delete, unlike DeleteRecursive, which counts a missing path
// as success.
bool FileSystem::Delete(const Path& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec) && !ec;
}

bool FileSystem::Rename(const Path& from, const Path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

FileSystem::ReadResult FileSystem::Read(const Path& path, std::size_t maxBytes) {
  ReadResult result;
  auto fail = [&](ReadStatus status, const std::string& why) {
    result.status = status;
    result.error = path.string() + ": " + why;
    result.bytes.clear();
    return std::move(result);
  };
  // Non-blocking, so that a named pipe in the file's place cannot hang the game.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    int e = errno;
    if (e == ENOENT || e == ENOTDIR) return fail(ReadStatus::Missing, "missing file");
    return fail(ReadStatus::Failed, std::string("cannot open: ") + std::strerror(e));
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(ReadStatus::Failed, std::string("cannot read: ") + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail(ReadStatus::NotAFile, "is a folder, not a file");
  if (!S_ISREG(info.st_mode)) return fail(ReadStatus::NotAFile, "is not a regular file");
  auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > maxBytes) return fail(ReadStatus::TooLarge, "too large (" + std::to_string(size) + " bytes)");
  // Read to the end rather than trust the size: some files report none, some change meanwhile.
  std::size_t done = 0;
  try {
    // The spare byte lets an unchanged file reach its end without growing: 10 bytes get a buffer
    // of 11, and once 10 are read the next read returns 0.
    result.bytes.resize(static_cast<std::size_t>(size) + 1);
    for (;;) {
      if (done == result.bytes.size()) {
        if (done > maxBytes) return fail(ReadStatus::TooLarge, "too large (more than " + std::to_string(maxBytes) + " bytes)");
        // Doubles, to 4096 at least, but stops one byte past the limit: with maxBytes 100 the
        // buffer ends at 101, and filling it proves the file too large. SIZE_MAX is left alone
        // because adding one would wrap to 0.
        result.bytes.resize(std::min<std::size_t>(std::max<std::size_t>(done * 2, 4096), maxBytes == SIZE_MAX ? SIZE_MAX : maxBytes + 1));
      }
      ssize_t n = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(ReadStatus::Failed, std::string("cannot read: ") + std::strerror(errno));
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
  } catch (const std::bad_alloc&) {
    return fail(ReadStatus::TooLarge, "not enough memory to read " + std::to_string(size) + " bytes");
  }
  if (done > maxBytes) return fail(ReadStatus::TooLarge, "too large (more than " + std::to_string(maxBytes) + " bytes)");
  result.bytes.resize(done);
  result.status = ReadStatus::Ok;
  return result;
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(const Path& path) {
  ReadResult file = Read(path);
  if (!file.ok()) return std::nullopt;
  return std::move(file.bytes);
}

std::optional<std::string> FileSystem::ReadText(const Path& path) {
  ReadResult file = Read(path);
  if (!file.ok()) return std::nullopt;
  return std::string(file.bytes.begin(), file.bytes.end());
}

bool FileSystem::WriteBytes(const Path& path, std::span<const std::uint8_t> bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  ok = ::close(fd) == 0 && ok;
  return ok;
}

bool FileSystem::WriteAtomic(const Path& path, std::span<const std::uint8_t> bytes, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
    return false;
  };
  Path temp;
  int fd = OpenTemporary(path, temp);
  if (fd < 0) return fail("cannot create");
  // The data must be on disk before the rename; otherwise a crash could leave the target's name on
  // an empty or partial file.
  bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0) written = false;
  if (!written) {
    // unlink may change errno, which fail still has to report.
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

void FileSystem::RemoveStaleTemporaries(const Path& folder) {
  std::error_code ec;
  std::vector<Path> stale;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Entries of the folder have depth 0 and those of a subfolder depth 1; a folder found at depth
    // 2 is not entered.
    if (it.depth() > 1) it.disable_recursion_pending();
    std::string name = it->path().filename().string();
    if (!name.ends_with(kTemporarySuffix) || !it->is_regular_file(ec)) continue;
    // Names of another form give writer 0, which does not count as running, so such .tmp files go
    // too. Deletion waits until the walk is over, so that the iterator does not run over a folder
    // being changed.
    if (!ProcessRuns(WriterOf(name))) stale.push_back(it->path());
  }
  for (const Path& file : stale) std::filesystem::remove(file, ec);
}

}  // namespace tr
