#pragma once
#include "platform/core/component.h"

namespace tr {

// The win screen: the cube reached, the percentage short of the reference, one to three stars
// and their diamonds flying into the counter.
class WinMenu : public Component {
  TR_COMPONENT(WinMenu)

 public:
  static constexpr int DIAMONDS_PER_STARS = 7;

  // 3 when the score reaches the reference, 2 when it is at most 3 below, else 1.
  static int CalculateStars(int score, int maxScore);
  // A whole percentage between 50 and 95 for a progress from 0 to 1, with a little jitter.
  static float GetPercent(float progress);
};

}  // namespace tr
