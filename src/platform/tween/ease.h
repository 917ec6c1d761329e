#pragma once

namespace tr {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,
};

// Maps a fraction of a tween's duration (0..1) to a fraction of its change. Back eases
// overshoot below 0 and above 1 on purpose.
float EaseValue(Ease ease, float t);

}  // namespace tr
