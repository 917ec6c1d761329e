/*
 * Seeding fills slots 1 to 55 of the table and stirs them in four passes. Each draw then subtracts
 * two slots that stay 21 apart on that circle and stores the result back, so every draw changes
 * what later ones return.
 */
#include "level_content/knuth_random.h"

#include <cstdint>
#include <limits>

namespace tr {
namespace {

// a - b with 32-bit wrap-around: the published algorithm relies on it for large seeds.
int WrappingSub(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }

}  // namespace

KnuthRandom::KnuthRandom(int seed) {
  // The lowest int has no positive counterpart, so it is seeded as M.
  const int s = seed == std::numeric_limits<int>::min() ? M : (seed < 0 ? -seed : seed);
  int mj = WrappingSub(161803398, s);
  table[55] = mj;
  int mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so the steps 21, 42, 8 and so on fill slots 1 to 54 once each.
    const int ii = (21 * i) % 55;
    table[ii] = mk;
    mk = WrappingSub(mj, mk);
    if (mk < 0) mk += M;
    mj = table[ii];
  }
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i < 56; ++i) {
      table[i] = WrappingSub(table[i], table[1 + (i + 30) % 55]);
      if (table[i] < 0) table[i] += M;
    }
  }
}

int KnuthRandom::Sample() {
  if (++inext >= 56) inext = 1;
  if (++inextp >= 56) inextp = 1;
  int r = WrappingSub(table[inext], table[inextp]);
  // M itself would make NextDouble return 1.
  if (r == M) --r;
  if (r < 0) r += M;
  table[inext] = r;
  return r;
}

int KnuthRandom::Next() { return Sample(); }

double KnuthRandom::NextDouble() { return Sample() * (1.0 / M); }

}  // namespace tr
