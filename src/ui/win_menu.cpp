#include "ui/win_menu.h"

#include <algorithm>
#include <cmath>

#include "platform/math/random.h"

namespace tr {

int WinMenu::CalculateStars(int score, int maxScore) {
  if (score >= maxScore) return 3;
  if (maxScore - score <= 3) return 2;
  return 1;
}

float WinMenu::GetPercent(float progress) {
  float t = (Random::Value() - 0.5f) * 0.07f + progress;
  float p = 50.0f + (95.0f - 50.0f) * std::clamp(t, 0.0f, 1.0f);
  return std::trunc(p);
}

}  // namespace tr
