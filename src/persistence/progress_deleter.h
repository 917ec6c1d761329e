#pragma once

namespace tr {

class ProgressDeleter {
 public:
  // Removes the record folder with every record file; records held by loaders stay in memory.
  static void DeleteData();
};

}  // namespace tr
