#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace tr {

// One game process per data folder: the game's writes (records, preferences) are not meant
// to be shared. The lock is held for as long as the object lives and goes with the process,
// however it ends. The records tool and other readers do not take it.
class DataFolderLock {
 public:
  // Null with a one-line reason when another process holds the folder or it cannot be locked.
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string* error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  static constexpr const char* kFileName = "twinroad.lock";

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace tr
