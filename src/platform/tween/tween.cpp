/*
 * Turns a running time into a position inside one loop and passes it to GoToLoopPosition, which
 * subclasses implement. Advance adds to the clock and calls Seek, which handles the delay, the
 * start, the loops and the end. Start callbacks may kill the tween, so killed_ is checked again
 * after StartOnce.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tr {

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? kForever : std::max(1, loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetUpdate(bool realtime) {
  realtime_ = realtime;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  target_ = target;
  return *this;
}

Tween& Tween::SetOwner(const Object& owner) {
  owner_ = owner.Life();
  return *this;
}

Tween& Tween::OnStart(Callback callback) {
  onStart_ = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  onComplete_ = std::move(callback);
  return *this;
}

float Tween::FullDuration() const {
  // -1 stands for endless; otherwise delay 0.5, duration 2 and 3 loops give 6.5, as the delay
  // counts once.
  if (loops_ == kForever) return -1.0f;
  return delay_ + duration_ * static_cast<float>(loops_);
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && !completed_ && !OwnerGone()) {
    // Begin must run before the jump to the end, even if the tween was still in its delay.
    StartOnce();
    if (!killed_ && !completed_) Finish();
  }
  killed_ = true;
}

void Tween::Advance(float dt) { Seek(elapsed_ + static_cast<double>(dt)); }

void Tween::Seek(double time) {
  if (killed_) return;
  if (OwnerGone()) {
    Kill();
    return;
  }
  elapsed_ = time;
  if (time < delay_) return;
  StartOnce();
  if (killed_) return;

  const double local = time - delay_;
  if (loops_ != kForever && local >= static_cast<double>(duration_) * loops_) {
    if (!completed_) Finish();
    return;
  }
  // Seeking back before the end lets the tween finish, and call onComplete_, again.
  completed_ = false;
  if (duration_ <= 0.0f) {
    GoToLoopPosition(0.0f);
    return;
  }
  const long loop = static_cast<long>(local / duration_);
  if (loop > currentLoop_ && loopType_ == LoopType::Restart) OnLoopRestart();
  currentLoop_ = loop;
  float position = static_cast<float>(local - static_cast<double>(loop) * duration_);
  // Yoyo with delay 1 and duration 2 at time 4.5: local is 3.5, loop 1, 1.5 into it, so the
  // position is 0.5.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) position = duration_ - position;
  GoToLoopPosition(position);
}

void Tween::Rewind() {
  ResetClock();
  if (started_) GoToLoopPosition(0.0f);
}

void Tween::ResetClock() {
  elapsed_ = 0.0;
  currentLoop_ = 0;
  completed_ = false;
}

float Tween::EasedFraction(float position) const {
  if (duration_ <= 0.0f) return 1.0f;
  return EaseValue(ease_, std::clamp(position / duration_, 0.0f, 1.0f));
}

void Tween::StartOnce() {
  if (started_) return;
  started_ = true;
  Begin();
  if (onStart_) onStart_();
}

void Tween::Finish() {
  // Two Yoyo loops end at 0, because the last index is 1, which is odd.
  const bool endsBackward = loopType_ == LoopType::Yoyo && LastLoopIndex() % 2 == 1;
  GoToLoopPosition(endsBackward ? 0.0f : duration_);
  // Set before the callback, so that a Kill(true) from inside it does not finish twice.
  completed_ = true;
  if (onComplete_) onComplete_();
}

int Tween::LastLoopIndex() const {
  return loops_ == kForever ? static_cast<int>(currentLoop_) : loops_ - 1;
}

}  // namespace tr
