#pragma once
#include <string>
#include <string_view>

namespace tr {

// Shader property names as small integer ids, so that hot code keeps ids instead of strings.
class Shader {
 public:
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);
};

}  // namespace tr
