#pragma once
#include <array>

namespace tr {

// Knuth's subtractive generator in its widely published 55-entry form. Generated levels are
// seeded with their level number, so every build on every machine must draw exactly these
// values: all arithmetic wraps like 32-bit two's complement.
class KnuthRandom {
 public:
  static constexpr int M = 2147483647;

  explicit KnuthRandom(int seed);

  // 0 <= value < M.
  int Next();
  // 0 <= value < 1.
  double NextDouble();

 private:
  int Sample();

  std::array<int, 56> table{};
  int inext = 0;
  int inextp = 21;
};

}  // namespace tr
