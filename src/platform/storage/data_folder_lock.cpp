/*
 * Takes an exclusive flock on a file inside the folder and hands its descriptor to the returned
 * object, whose destructor closes it and so lets go of the lock; the file stays behind, so its
 * presence does not mean the folder is held.
 */
#include "platform/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tr {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
  auto file = folder / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = "Cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // close may change errno, so the reason is saved first.
    int e = errno;
    ::close(fd);
    if (error) {
      if (e == EWOULDBLOCK)
        *error = "Another Twinroad is already running on the data folder " + folder.string();
      else
        *error = "Cannot lock the data folder " + folder.string() + ": " + std::strerror(e);
    }
    return nullptr;
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace tr
