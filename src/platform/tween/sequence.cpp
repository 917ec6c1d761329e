/*
 * Lays child tweens on one timeline and drives them by seeking. The building calls pass a child
 * through Adopt, which claims it, and Place, which records its start and stretches the duration.
 * During play, the base class turns time into a position and GoToLoopPosition hands each child its
 * own local time, so building has to be finished before the sequence starts.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/tween/callback_tween.h"

namespace tr {

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
  if (!Adopt(tween)) return *this;
  lastAppendStart_ = Duration();
  Place(lastAppendStart_, std::move(tween));
  return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
  if (!Adopt(tween)) return *this;
  Place(lastAppendStart_, std::move(tween));
  return *this;
}

Sequence& Sequence::Insert(float time, std::shared_ptr<Tween> tween) {
  if (!Adopt(tween)) return *this;
  Place(std::max(0.0f, time), std::move(tween));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  lastAppendStart_ = Duration();
  SetDuration(Duration() + std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  auto call = std::make_shared<CallbackTween>(std::move(callback));
  Adopt(call);
  // lastAppendStart_ is left alone, so a Join after a callback still lines up with the last
  // appended tween or interval.
  Place(Duration(), std::move(call));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback callback) {
  auto call = std::make_shared<CallbackTween>(std::move(callback));
  Adopt(call);
  Place(std::max(0.0f, time), std::move(call));
  return *this;
}

bool Sequence::Adopt(const std::shared_ptr<Tween>& tween) {
  if (!tween || tween.get() == this) return false;
  if (tween->IsNested() || tween->HasStarted() || HasStarted()) {
    Log::Error("[Tween] A tween can join a sequence only before either has started, and only one sequence");
    return false;
  }
  // An endless child has no finite FullDuration, so the timeline could not be given an end.
  if (tween->Loops() == kForever) {
    Log::Error("[Tween] A tween inside a sequence cannot loop forever; it plays once");
    tween->SetLoops(1);
  }
  tween->parent_ = this;
  return true;
}

void Sequence::Place(float start, std::shared_ptr<Tween> tween) {
  // The timeline only grows: with a duration of 1, a 0.2 s child at 0.5 leaves it at 1, while at
  // 0.9 it extends it to 1.1.
  SetDuration(std::max(Duration(), start + tween->FullDuration()));
  entries_.push_back({start, std::move(tween)});
}

void Sequence::GoToLoopPosition(float position) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    // The difference is negative before the child's start; Seek then returns without starting it,
    // so its start values are not read early.
    entry.tween->Seek(static_cast<double>(position) - entry.start);
  }
}

void Sequence::OnLoopRestart() {
  // A frame can jump past the end of a loop, so the children are first played to the end, firing
  // callbacks still due. Rewinding then re-arms them for the next loop.
  GoToLoopPosition(Duration());
  RewindChildren();
}

void Sequence::Rewind() {
  ResetClock();
  RewindChildren();
}

void Sequence::RewindChildren() {
  // Backwards, so that where children share a value the earliest one's start value shows.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) it->tween->Rewind();
}

}  // namespace tr
