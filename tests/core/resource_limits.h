#pragma once
// Ways for a test to make file operations fail even when it runs as root, where permissions
// do not: an I/O error, no free file handle, or a file size limit (a full disk, as a writer
// sees it).
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace tr::test {

// Puts at `path` a file that opens but fails every read with an I/O error (a link to the
// process's own memory, whose first page is never mapped).
inline bool PutFileFailingReads(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::filesystem::create_symlink("/proc/self/mem", path, ec);
  return !ec;
}

// Every file handle in use: the next open fails with EMFILE. The sanitizers need free handles
// for some of their checks, so keep the scope to plain file calls.
class NoFreeFileHandles {
 public:
  NoFreeFileHandles() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit low = saved_;
    low.rlim_cur = 256;
    setrlimit(RLIMIT_NOFILE, &low);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held_.push_back(fd);
  }
  ~NoFreeFileHandles() {
    for (int fd : held_) ::close(fd);
    setrlimit(RLIMIT_NOFILE, &saved_);
  }

 private:
  rlimit saved_{};
  std::vector<int> held_;
};

// Writes past `bytes` in any file fail with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit low = saved_;
    low.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &low);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_;
};

}  // namespace tr::test
