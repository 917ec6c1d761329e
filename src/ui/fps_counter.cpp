/*
 * Keeps the latest frame rates in a ring buffer and works out the three public figures anew from
 * the whole buffer after each timed frame.
 */
#include "ui/fps_counter.h"

#include <algorithm>

#include "platform/core/field_visitor.h"
#include "platform/core/time.h"

namespace tr {

void FpsCounter::Describe(FieldVisitor& v) { Field(v, "_frameRange", _frameRange); }

void FpsCounter::Update() { AddFrame(Time::unscaledDeltaTime()); }

void FpsCounter::AddFrame(float unscaledDelta) {
  // A changed _frameRange also lands here: the history restarts as zeros, which count in the
  // figures until overwritten.
  if (_fpsBuffer.empty() || static_cast<int>(_fpsBuffer.size()) != _frameRange) {
    if (_frameRange <= 0) _frameRange = 1;
    _fpsBuffer.assign(static_cast<std::size_t>(_frameRange), 0);
    _fpsBufferIndex = 0;
  }
  // A frame without elapsed time has no rate; dividing by it would be undefined.
  if (!(unscaledDelta > 0.0f)) return;
  // The cap keeps the cast within int: a delta of 1e-10 s would give 1e10.
  float rate = std::min(1.0f / unscaledDelta, 1.0e9f);
  _fpsBuffer[static_cast<std::size_t>(_fpsBufferIndex)] = static_cast<int>(rate);
  if (++_fpsBufferIndex >= _frameRange) _fpsBufferIndex = 0;

  // Wider than int, as 60 samples at the cap add up to 6e10.
  long long sum = 0;
  int highest = 0;
  int lowest = _fpsBuffer.front();
  for (int fps : _fpsBuffer) {
    sum += fps;
    highest = std::max(highest, fps);
    lowest = std::min(lowest, fps);
  }
  AverageFPS = static_cast<int>(sum / _frameRange);
  HighestPFS = highest;
  LowersFPS = lowest;
}

}  // namespace tr
