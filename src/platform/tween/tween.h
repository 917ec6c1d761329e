#pragma once
#include <functional>
#include <memory>

#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace tr {

enum class LoopType { Restart, Yoyo };

class Sequence;

// A change over time, run by a TweenManager (or by the Sequence it was added to).
// Time runs from creation: first the delay, then the loops of the duration. Start values are
// read when the delay ends, so a tween picks up wherever earlier tweens left its value.
// A tween with an owner dies with it: once the owner object is destroyed (with its scene, too)
// the tween stops without calling anything, its completion included.
class Tween {
 public:
  using Callback = std::function<void()>;
  static constexpr int kForever = -1;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops: a count (0 counts as 1) or kForever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Real-time tweens run on unscaled time: they go on while the game's time scale is 0.
  Tween& SetUpdate(bool realtime);
  // The key for KillTarget, usually the object whose value is tweened.
  Tween& SetTarget(const void* target);
  // The engine object (component or game object) whose life bounds the tween's.
  Tween& SetOwner(const Object& owner);
  // Called once, when the delay has passed.
  Tween& OnStart(Callback callback);
  // Called once, at the end of the last loop (or when killed with complete).
  Tween& OnComplete(Callback callback);

  // Stops the tween; with complete, it first jumps to its end value and calls OnComplete.
  void Kill(bool complete = false);

  bool IsActive() const { return !killed_ && !completed_ && !OwnerGone(); }
  bool HasOwner() const { return owner_ != nullptr; }
  bool OwnerGone() const { return owner_ && !owner_->alive; }
  bool IsKilled() const { return killed_; }
  bool IsComplete() const { return completed_; }
  bool HasStarted() const { return started_; }
  bool IsRealtime() const { return realtime_; }
  bool IsNested() const { return parent_ != nullptr; }
  const void* Target() const { return target_; }
  float Duration() const { return duration_; }
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  Ease GetEase() const { return ease_; }
  // Delay plus all loops; negative for a tween that loops forever.
  float FullDuration() const;

  // Moves the tween's own clock on by dt (the manager's per-frame call).
  void Advance(float dt);
  // Puts the tween at `time` seconds since its creation, delay included. Going forward past
  // the start or the end fires the callbacks once; going back before the end re-arms them.
  void Seek(double time);

 protected:
  explicit Tween(float duration);
  // Reads the start values: called once, when the delay first ends.
  virtual void Begin() {}
  // Shows the state at `position` seconds into one loop (0..duration).
  virtual void GoToLoopPosition(float position) = 0;
  // Called when a Restart loop begins again after the first one.
  virtual void OnLoopRestart() {}
  // Back to time 0, showing the start values again (a sequence's next loop).
  virtual void Rewind();
  void ResetClock();
  float EasedFraction(float position) const;
  void SetDuration(float duration) { duration_ = duration; }

 private:
  friend class Sequence;
  void StartOnce();
  void Finish();
  int LastLoopIndex() const;

  float duration_;
  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  bool realtime_ = false;
  const void* target_ = nullptr;
  std::shared_ptr<ObjectLife> owner_;
  Callback onStart_;
  Callback onComplete_;

  double elapsed_ = 0.0;
  long currentLoop_ = 0;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  const Sequence* parent_ = nullptr;
};

}  // namespace tr
