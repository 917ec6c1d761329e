#pragma once
#include <vector>

#include "platform/core/component.h"

namespace tr {

// The frame rate over the last `_frameRange` frames: average, highest and lowest.
class FpsCounter : public Component {
  TR_COMPONENT(FpsCounter)

 public:
  int _frameRange = 60;

  int AverageFPS = 0;
  int HighestPFS = 0;
  int LowersFPS = 0;

  void Describe(FieldVisitor& v) override;
  void Update() override;

  // One frame's sample; Update feeds it the frame's unscaled delta.
  void AddFrame(float unscaledDelta);

 private:
  std::vector<int> _fpsBuffer;
  int _fpsBufferIndex = 0;
};

}  // namespace tr
