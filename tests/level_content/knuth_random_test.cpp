#include "level_content/knuth_random.h"

#include <array>
#include <climits>

#include <gtest/gtest.h>

namespace tr {
namespace {

struct KnownSequence {
  int seed;
  std::array<int, 5> next;
  double thenDouble;
};

// Drawn from an independent implementation of the published generator (the .NET runtime's
// seeded System.Random under Mono): five integers, then one double.
const KnownSequence kKnown[] = {
    {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}, 0.55888479461841511},
    {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}, 0.43278260130099144},
    {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}, 0.26259267528662117},
    {1000, {325467165, 506683626, 1623525913, 2344573, 1485571032}, 0.45669147719475045},
    {-7, {822959691, 1871007331, 1419354884, 112231158, 786909589}, 0.67616944139644941},
    // Seeds above the generator's constant make the seeding arithmetic wrap around.
    {161803398, {1639093931, 386245568, 1693263304, 12808401, 104424774}, 0.18487275307293644},
    {200000000, {1211330785, 720131416, 1854436260, 1450088889, 341714073}, 0.89540006168903785},
    {INT_MAX, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}, 0.55888479368709254},
    {INT_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}, 0.55888479368709254},
};

TEST(KnuthRandomTest, DrawsThePublishedSequences) {
  for (const KnownSequence& known : kKnown) {
    KnuthRandom random(known.seed);
    for (int expected : known.next) EXPECT_EQ(random.Next(), expected) << "seed " << known.seed;
    EXPECT_DOUBLE_EQ(random.NextDouble(), known.thenDouble) << "seed " << known.seed;
  }
}

TEST(KnuthRandomTest, KeepsToTheSequenceFarIn) {
  // The 56-entry table has been rewritten many times over by the 1001st draw.
  KnuthRandom random(3);
  for (int i = 0; i < 1000; ++i) random.Next();
  EXPECT_EQ(random.Next(), 495239824);
}

}  // namespace
}  // namespace tr
