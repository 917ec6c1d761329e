/*
 * Draws all random values from one static engine, so the same seed and the same sequence of calls
 * repeat the same results.
 */
#include "platform/math/random.h"

#include <random>

#include "platform/core/engine_reset.h"

namespace tr {
namespace {
constexpr std::uint32_t kDefaultSeed = 5489u;

std::mt19937& Engine() {
  static std::mt19937 engine(kDefaultSeed);
  // Registers the reset once, on first use; it returns the engine to the default seed.
  static const bool registered = [] {
    EngineReset::Register("Random", [] { engine.seed(kDefaultSeed); });
    return true;
  }();
  (void)registered;
  return engine;
}
// Our own mapping: the standard distributions are not the same on every library.
float Unit() { return static_cast<float>(Engine()() >> 8) / static_cast<float>(1u << 24); }
}  // namespace

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

// The top 24 bits fit a float exactly, and dividing by the largest of them makes both 0 and 1
// reachable.
float Random::Value() { return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Scales the 32-bit draw by the span and keeps the high half: a draw of 2^31 with span 6 gives
  // 3.
  return min + static_cast<int>(static_cast<std::uint64_t>(Engine()()) * span >> 32);
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Unit() * 2 - 1, Unit() * 2 - 1, Unit() * 2 - 1);
    // Points in the cube's corners are redrawn, so the number of draws per call varies.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Unit() * 2 - 1, Unit() * 2 - 1);
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace tr
