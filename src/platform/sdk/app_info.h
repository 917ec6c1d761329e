#pragma once
#include <string>

namespace tr {

// The app's own identifier in the store (the store page and review are keyed by it).
class AppInfo {
 public:
  static const std::string& Identifier();
  static void SetIdentifier(const std::string& identifier);
};

}  // namespace tr
