#pragma once
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace tr {

class Component;
struct TimeState;

// Runs the routines of all components at their places in the frame.
class RoutineScheduler {
 public:
  enum class Phase { FixedStep, Frame, EndOfFrame };

  RoutineHandle Start(Component& host, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component& host);
  void Tick(Phase phase, const TimeState& time);
  std::size_t Count() const { return entries_.size(); }
  void Clear();

 private:
  struct Entry {
    const Component* host;
    std::shared_ptr<ObjectLife> hostLife;
    Routine root;
    Routine::Handle leaf;
    std::shared_ptr<RoutineState> state;
  };
  bool Ready(const RoutineWait& wait, Phase phase, const TimeState& time) const;
  // Resumes the routine until it waits or ends; false when it ended.
  bool Advance(Entry& entry);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  int ticking_ = 0;
};

}  // namespace tr
