/*
 * Makes a new progression by running Seed on a default-constructed one.
 */
#include "persistence/hard_progression.h"

namespace tr {

HardProgression HardProgression::Fresh() {
  HardProgression p;
  p.Seed();
  return p;
}

}  // namespace tr
