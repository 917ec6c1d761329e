#pragma once
#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace tr {

// Tweens laid out on one timeline. Append puts a tween after everything so far, Join starts
// it with the last appended one, Insert at a given time. The sequence's own update mode,
// delay and loops rule its children; a child's delay counts from its place on the timeline.
// A sequence's timeline is not eased and its loops restart.
class Sequence : public Tween {
 public:
  Sequence() : Tween(0.0f) {}

  Sequence& Append(std::shared_ptr<Tween> tween);
  Sequence& Join(std::shared_ptr<Tween> tween);
  Sequence& Insert(float time, std::shared_ptr<Tween> tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float time, Callback callback);

  std::size_t Size() const { return entries_.size(); }

 protected:
  void GoToLoopPosition(float position) override;
  void OnLoopRestart() override;
  void Rewind() override;

 private:
  struct Entry {
    float start;
    std::shared_ptr<Tween> tween;
  };
  bool Adopt(const std::shared_ptr<Tween>& tween);
  void Place(float start, std::shared_ptr<Tween> tween);
  void RewindChildren();

  std::vector<Entry> entries_;
  float lastAppendStart_ = 0.0f;
};

}  // namespace tr
