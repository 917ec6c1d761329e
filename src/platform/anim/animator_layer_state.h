#pragma once
#include <memory>
#include <vector>

#include "platform/anim/animator_controller.h"

namespace tr {

class ClipMixer;

// Where one layer of an animator is: its state, the normalized time in it, and a cross-fade
// to the next state while a transition runs. Parameter values are indexed like the
// controller's parameters; triggers a transition uses are consumed (set to 0).
class AnimatorLayerState {
 public:
  void Reset(const AnimatorController::Layer& layer);
  void Play(int state, float normalizedTime);
  // Moves time on, adds the events passed on the way to `events`, then takes a transition
  // whose conditions hold.
  void Advance(const AnimatorController& controller, const AnimatorController::Layer& layer,
               const RuntimeAnimatorController& clips, std::vector<float>& parameters, float delta,
               std::vector<AnimationClip::Event>& events);
  void Sample(const AnimatorController::Layer& layer, const RuntimeAnimatorController& controller,
              const std::vector<float>& parameters, ClipMixer& mixer) const;

  int state() const { return current_.state; }
  float normalizedTime() const { return current_.time; }
  bool inTransition() const { return next_.state >= 0; }
  int nextState() const { return next_.state; }

 private:
  struct Playhead {
    int state = -1;
    float time = 0.0f;  // normalized, not wrapped
    float previous = 0.0f;
    bool fresh = true;  // not advanced yet: its first advance passes the events at 0
  };
  bool TryTransitions(const AnimatorController& controller, const AnimatorController::Layer& layer,
                      const std::vector<int>& candidates, std::vector<float>& parameters);
  void Start(const AnimatorController::Transition& transition);
  static void Step(const AnimatorController::State& state, const std::vector<float>& parameters, float delta,
                   Playhead& head);
  void SampleHead(const AnimatorController::State& state, const RuntimeAnimatorController& controller,
                  const std::vector<float>& parameters, const Playhead& head, float weight, ClipMixer& mixer) const;
  void EventsOf(const AnimatorController::State& state, const RuntimeAnimatorController& controller,
                const std::vector<float>& parameters, const Playhead& head,
                std::vector<AnimationClip::Event>& out) const;

  Playhead current_;
  Playhead next_;
  float fadeElapsed_ = 0.0f;
  float fadeDuration_ = 0.0f;
};

// The clips of a state with their weights: one clip, or the two neighbours of a blend.
struct WeightedClip {
  const AssetRef<AnimationClip>* clip;
  float weight;
};
int StateMotions(const AnimatorController::State& state, const std::vector<float>& parameters, WeightedClip out[2]);

}  // namespace tr
