/*
 * Removes the folder of record files as a whole, or does nothing when it is absent.
 */
#include "persistence/progress_deleter.h"

#include "platform/storage/file_system.h"

namespace tr {

void ProgressDeleter::DeleteData() {
  auto folder = FileSystem::DataFolder() / "Data";
  if (FileSystem::DirectoryExists(folder)) FileSystem::DeleteRecursive(folder);
}

}  // namespace tr
