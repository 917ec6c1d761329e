#pragma once
#include <string>
#include <variant>

namespace tr {

// The argument an authored call passes to its method (none, or one plain value).
using EventArg = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace tr
