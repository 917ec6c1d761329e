#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace tr {

// The engine's one global random source. Headless runs seed it so a run repeats exactly.
class Random {
 public:
  static void Seed(std::uint32_t seed);
  static float Value();                       // [0, 1]
  static float Range(float min, float max);   // [min, max]
  static int Range(int min, int maxExclusive);  // [min, max); min when the range is empty
  static glm::vec3 InsideUnitSphere();
  static glm::vec2 InsideUnitCircle();
};

}  // namespace tr
