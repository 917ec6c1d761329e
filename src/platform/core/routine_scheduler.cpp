/*
 * Runs coroutines at three points of the frame. An awaitable writes a wait into its routine's
 * promise, and Tick resumes each entry whose wait Ready finds met. An entry owns the root routine
 * and points at the leaf, the innermost child now waiting. Ending or stopping a routine only sets
 * flags in its shared state; Sweep removes such entries once ticking_ is back at 0, so a frame is
 * not destroyed by a Stop made while it runs.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace tr {
namespace {

const TimeState& Clock() { return Engine::Current().time(); }

// Stamps the wait with the current counters, so that Ready can demand a later frame: a
// WaitForSeconds(0) set in frame 10 resumes in frame 11, not again in frame 10.
void SetWait(Routine::Handle h, WaitKind kind, double until = 0.0, std::function<bool()> condition = {}) {
  RoutineWait wait;
  wait.kind = kind;
  wait.until = until;
  wait.condition = std::move(condition);
  wait.frame = Clock().frameCount;
  wait.fixedStep = Clock().fixedStepCount;
  h.promise().wait = std::move(wait);
}

}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::NextFrame); }
// The deadline is absolute: at game time 5.0 a wait of 1.5 ends at the first frame tick with time
// >= 6.5.
void WaitForSeconds::await_suspend(Routine::Handle h) const {
  SetWait(h, WaitKind::GameSeconds, Clock().time + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  SetWait(h, WaitKind::RealSeconds, Clock().realtimeSinceStartup + seconds);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::EndOfFrame); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::FixedStep); }
template <>
void ConditionWait<false>::await_suspend(Routine::Handle h) {
  // Takes the function from the awaitable and frees its heap shell on return, after the contents
  // have moved into the promise. The member is null afterwards, so an awaitable suspends only
  // once.
  std::unique_ptr<std::function<bool()>> owned(std::exchange(condition, nullptr));
  SetWait(h, WaitKind::Until, 0.0, std::move(*owned));
}
template <>
void ConditionWait<true>::await_suspend(Routine::Handle h) {
  std::unique_ptr<std::function<bool()>> owned(std::exchange(condition, nullptr));
  // Stored as the negated condition, so Ready needs a single case for both kinds.
  SetWait(h, WaitKind::Until, 0.0, [holds = std::move(*owned)] { return !holds(); });
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
  if (!routine.handle()) return {};
  auto entry = std::make_unique<Entry>();
  entry->host = &host;
  // Shares the life flag, which lets Tick learn that the host is gone without touching the host
  // pointer.
  entry->hostLife = host.Life();
  entry->leaf = routine.handle();
  entry->root = std::move(routine);
  entry->state = std::make_shared<RoutineState>();
  RoutineHandle handle(entry->state);
  // Stays valid if the first part starts more routines: entries_ may reallocate, but the entries
  // themselves live on the heap.
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  // The first part runs at once, up to its first wait.
  ++ticking_;
  // With ticking_ raised, a Stop from inside the routine only sets the flag. Inside a Tick the
  // count goes from 1 to 2 and back, which leaves the sweep to that Tick.
  Advance(*raw);
  --ticking_;
  if (ticking_ == 0) Sweep();
  return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (!handle.state()) return;
  handle.state()->stopRequested = true;
  if (ticking_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component& host) {
  for (auto& entry : entries_)
    if (entry->host == &host) entry->state->stopRequested = true;
  if (ticking_ == 0) Sweep();
}

void RoutineScheduler::Clear() {
  // Handles share these states and outlive the entries, so they must be told first.
  for (auto& entry : entries_) entry->state->running = false;
  entries_.clear();
}

bool RoutineScheduler::Ready(const RoutineWait& wait, Phase phase, const TimeState& time) const {
  switch (wait.kind) {
    case WaitKind::NextFrame:
      return phase == Phase::Frame && time.frameCount > wait.frame;
    case WaitKind::GameSeconds:
      return phase == Phase::Frame && time.frameCount > wait.frame && time.time >= wait.until;
    case WaitKind::RealSeconds:
      return phase == Phase::Frame && time.frameCount > wait.frame && time.realtimeSinceStartup >= wait.until;
    case WaitKind::Until:
      return phase == Phase::Frame && time.frameCount > wait.frame && wait.condition && wait.condition();
    case WaitKind::EndOfFrame:
      // Needs no frame check: a wait set during the frame phase is met at the end of the same
      // frame, and one set in this phase is not looked at twice in one Tick.
      return phase == Phase::EndOfFrame;
    case WaitKind::FixedStep:
      return phase == Phase::FixedStep && time.fixedStepCount > wait.fixedStep;
    case WaitKind::Child:
      // Advance has already moved the leaf down to the child, so a leaf between ticks never waits
      // for one.
      return false;
  }
  return false;
}

// Follows the chain of children without losing a frame: when A awaits B, B becomes the leaf and
// runs at once; when B ends, A becomes the leaf again and goes on in the same call.
bool RoutineScheduler::Advance(Entry& entry) {
  for (;;) {
    Routine::Handle leaf = entry.leaf;
    leaf.resume();
    if (leaf.done()) {
      // An error in a child ends the whole routine: the parent is not resumed and cannot catch it.
      if (auto error = leaf.promise().error) {
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          Log::Error(std::string("Exception in a routine of ") + entry.host->TypeName() + ": " + e.what());
        } catch (...) {
          Log::Error(std::string("Exception in a routine of ") + entry.host->TypeName());
        }
        entry.state->running = false;
        return false;
      }
      if (!leaf.promise().parent) {
        entry.state->running = false;
        return false;
      }
      entry.leaf = leaf.promise().parent;
      continue;
    }
    RoutineWait& wait = leaf.promise().wait;
    if (wait.kind != WaitKind::Child) return true;
    auto child = Routine::Handle::from_address(wait.child.address());
    child.promise().parent = leaf;
    entry.leaf = child;
  }
}

void RoutineScheduler::Tick(Phase phase, const TimeState& time) {
  ++ticking_;
  // Routines started during the loop have already run their first part in Start, so they wait for
  // a later Tick.
  std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry* entry = entries_[i].get();
    if (!entry->state->running || entry->state->stopRequested) continue;
    // The life flag must be tested before host is dereferenced. An inactive host ends the routine
    // for good instead of pausing it.
    if (!entry->hostLife->alive || !entry->host->gameObject().activeInHierarchy()) {
      entry->state->stopRequested = true;
      continue;
    }
    if (Ready(entry->leaf.promise().wait, phase, time)) Advance(*entry);
  }
  --ticking_;
  if (ticking_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
  auto done = [](const std::unique_ptr<Entry>& e) { return !e->state->running || e->state->stopRequested; };
  if (std::none_of(entries_.begin(), entries_.end(), done)) return;
  std::vector<std::unique_ptr<Entry>> finished;
  // Stable, so the remaining routines keep resuming in the order they were started.
  auto keep = std::stable_partition(entries_.begin(), entries_.end(), [&](const auto& e) { return !done(e); });
  std::move(keep, entries_.end(), std::back_inserter(finished));
  entries_.erase(keep, entries_.end());
  for (auto& e : finished) e->state->running = false;
  // Destroying a frame may destroy objects that stop other routines: do it after the erase.
  finished.clear();
}

}  // namespace tr
