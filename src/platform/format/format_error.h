#pragma once
#include <stdexcept>
#include <string>

namespace tr {

// A format string or a text to parse that does not follow its form.
class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tr
