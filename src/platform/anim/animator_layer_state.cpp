/*
 * Moves one animator layer through its state machine and turns its position into weighted clip
 * samples. Advance steps the current playhead, and the next one during a cross-fade, collects the
 * events passed, and only then looks for a transition; Sample reads the same playheads without
 * changing them. Time stays normalized and unwrapped, so 2.25 is a quarter into the third cycle.
 * Timing, events and sampling all get a state's clips from StateMotions, so they agree on the
 * blend.
 */
#include "platform/anim/animator_layer_state.h"

#include <cmath>

#include "platform/anim/clip_mixer.h"

namespace tr {

using Controller = AnimatorController;

// Returns how many entries of out were filled: 0 for a state with neither blend nor clip,
// otherwise 1 or 2. The entries point into state and are valid only as long as it is.
int StateMotions(const Controller::State& state, const std::vector<float>& parameters, WeightedClip out[2]) {
  if (state.blend.empty()) {
    if (!state.clip) return 0;
    out[0] = {&state.clip, 1.0f};
    return 1;
  }
  const auto& motions = state.blend;
  float p = parameters[static_cast<std::size_t>(state.blendParameterIndex)];
  if (p <= motions.front().threshold || motions.size() == 1) {
    out[0] = {&motions.front().clip, 1.0f};
    return 1;
  }
  // Finds the first motion at or above p, which relies on ascending thresholds. With thresholds
  // -1, 0 and 1 and p at 0.25, i stops at 2 and w is 0.25, so the motions at 0 and 1 get weights
  // 0.75 and 0.25.
  for (std::size_t i = 1; i < motions.size(); ++i) {
    if (p > motions[i].threshold) continue;
    float span = motions[i].threshold - motions[i - 1].threshold;
    float w = span > 0.0f ? (p - motions[i - 1].threshold) / span : 1.0f;
    out[0] = {&motions[i - 1].clip, 1.0f - w};
    out[1] = {&motions[i].clip, w};
    return 2;
  }
  out[0] = {&motions.back().clip, 1.0f};
  return 1;
}

namespace {

// Seconds per cycle, weighted over the blend: 1 s at 0.75 and 2 s at 0.25 give 1.25 s. The state's
// own clips are measured, not their overrides, so an override of another length is fitted to the
// original's duration.
float StateLength(const Controller::State& state, const std::vector<float>& parameters) {
  WeightedClip motions[2];
  int n = StateMotions(state, parameters, motions);
  float length = 0.0f;
  for (int i = 0; i < n; ++i)
    if (*motions[i].clip) length += motions[i].weight * (*motions[i].clip)->length();
  // An empty state, or one posed by a single frame, still takes a second to pass.
  return length > 0.0f ? length : 1.0f;
}

// A looping clip wraps (2.25 in a 2 s clip gives 0.5 s); others hold their last frame past 1 and
// their first below 0.
float ClipTime(const AnimationClip& clip, float normalized) {
  float n = clip.loop() ? normalized - std::floor(normalized) : std::min(normalized, 1.0f);
  return std::max(n, 0.0f) * clip.length();
}

bool ConditionHolds(const Controller::Condition& c, float value) {
  using M = Controller::ConditionMode;
  switch (c.kind) {
    case M::If: return value != 0.0f;
    case M::IfNot: return value == 0.0f;
    case M::Greater: return value > c.threshold;
    case M::Less: return value < c.threshold;
    case M::Equals: return static_cast<int>(value) == static_cast<int>(c.threshold);
    case M::NotEqual: return static_cast<int>(value) != static_cast<int>(c.threshold);
  }
  return false;
}

}  // namespace

void AnimatorLayerState::Reset(const Controller::Layer& layer) {
  current_ = {layer.defaultIndex, 0.0f, 0.0f, true};
  next_ = {};
}

void AnimatorLayerState::Play(int state, float normalizedTime) {
  current_ = {state, normalizedTime, 0.0f, true};
  next_ = {};
}

void AnimatorLayerState::Step(const Controller::State& state, const std::vector<float>& parameters, float delta,
                              Playhead& head) {
  head.previous = head.fresh ? -1.0f : head.time;
  head.fresh = false;
  // Dividing by the length turns seconds into cycles: 0.5 s at speed 2 in a 4 s state adds 0.25.
  head.time += delta * state.speed / StateLength(state, parameters);
}

void AnimatorLayerState::Start(const Controller::Transition& transition) {
  next_ = {transition.toIndex, 0.0f, 0.0f, true};
  fadeElapsed_ = 0.0f;
  fadeDuration_ = transition.duration;
  if (fadeDuration_ <= 0.0f) {
    current_ = next_;
    next_ = {};
  }
}

bool AnimatorLayerState::TryTransitions(const Controller& controller, const Controller::Layer& layer,
                                        const std::vector<int>& candidates, std::vector<float>& parameters) {
  // The any-state list is recognized by its address, so callers must pass the layer's own vector
  // and not a copy.
  bool any = &candidates == &layer.anyStateTransitions;
  for (int index : candidates) {
    const Controller::Transition& t = layer.transitions[static_cast<std::size_t>(index)];
    if (any && t.toIndex == current_.state && !t.canTransitionToSelf) continue;
    if (t.hasExitTime && current_.time < t.exitTime) continue;
    bool holds = true;
    for (const auto& c : t.conditions)
      holds = holds && ConditionHolds(c, parameters[static_cast<std::size_t>(c.parameterIndex)]);
    if (!holds) continue;
    // Triggers are cleared only once the whole transition holds; one that fails on another
    // condition leaves them set for later candidates.
    for (const auto& c : t.conditions)
      if (controller.parameters()[static_cast<std::size_t>(c.parameterIndex)].kind == Controller::ParameterType::Trigger)
        parameters[static_cast<std::size_t>(c.parameterIndex)] = 0.0f;
    Start(t);
    return true;
  }
  return false;
}

void AnimatorLayerState::Advance(const Controller& controller, const Controller::Layer& layer,
                                 const RuntimeAnimatorController& clips, std::vector<float>& parameters, float delta,
                                 std::vector<AnimationClip::Event>& events) {
  if (current_.state < 0) Reset(layer);
  const auto& states = layer.states;
  Step(states[static_cast<std::size_t>(current_.state)], parameters, delta, current_);
  EventsOf(states[static_cast<std::size_t>(current_.state)], clips, parameters, current_, events);
  if (next_.state >= 0) {
    Step(states[static_cast<std::size_t>(next_.state)], parameters, delta, next_);
    EventsOf(states[static_cast<std::size_t>(next_.state)], clips, parameters, next_, events);
    fadeElapsed_ += delta;
    if (fadeElapsed_ >= fadeDuration_) {
      current_ = next_;
      next_ = {};
    }
    return;  // a running transition is not interrupted
  }
  // Any-state transitions go first, and at most one transition is taken per call; the state it
  // enters gets its first step in the next Advance.
  if (!TryTransitions(controller, layer, layer.anyStateTransitions, parameters))
    TryTransitions(controller, layer, states[static_cast<std::size_t>(current_.state)].transitions, parameters);
}

void AnimatorLayerState::SampleHead(const Controller::State& state, const RuntimeAnimatorController& controller,
                                    const std::vector<float>& parameters, const Playhead& head, float weight,
                                    ClipMixer& mixer) const {
  WeightedClip motions[2];
  int n = StateMotions(state, parameters, motions);
  for (int i = 0; i < n; ++i) {
    auto clip = controller.Resolve(motions[i].clip->Shared());
    if (clip) mixer.Add(clip, ClipTime(*clip, head.time), weight * motions[i].weight);
  }
}

void AnimatorLayerState::Sample(const Controller::Layer& layer, const RuntimeAnimatorController& controller,
                                const std::vector<float>& parameters, ClipMixer& mixer) const {
  if (current_.state < 0) return;
  // 0.1 s into a 0.4 s fade gives 0.25: the current state is sampled at 0.75 and the next at 0.25.
  float fade = next_.state >= 0 && fadeDuration_ > 0.0f ? std::min(fadeElapsed_ / fadeDuration_, 1.0f) : 0.0f;
  SampleHead(layer.states[static_cast<std::size_t>(current_.state)], controller, parameters, current_, 1.0f - fade,
             mixer);
  if (next_.state >= 0)
    SampleHead(layer.states[static_cast<std::size_t>(next_.state)], controller, parameters, next_, fade, mixer);
}

// The window runs from previous (excluded) to time (included), so an event on the border of two
// advances is reported once. Weights are ignored: both neighbours of a blend report their events.
void AnimatorLayerState::EventsOf(const Controller::State& state, const RuntimeAnimatorController& controller,
                                  const std::vector<float>& parameters, const Playhead& head,
                                  std::vector<AnimationClip::Event>& out) const {
  WeightedClip motions[2];
  int n = StateMotions(state, parameters, motions);
  for (int i = 0; i < n; ++i) {
    auto clip = controller.Resolve(motions[i].clip->Shared());
    if (!clip || clip->events().empty()) continue;
    float length = clip->length();
    float from = head.previous * length;  // below 0 on the first advance: events at 0 fire
    float to = head.time * length;
    // A zero length must take this branch, as the code below divides by it.
    if (!clip->loop() || length <= 0.0f) {
      for (const auto& e : clip->events())
        if (e.time > from && e.time <= to) out.push_back(e);
      continue;
    }
    // A looping clip passes its events once per cycle; a stall never replays more than a few.
    float firstCycle = std::max(std::floor(std::max(from, 0.0f) / length), std::floor(to / length) - 4.0f);
    // With a 2 s clip and a window from 1.5 to 2.5, an event at 0.25 is outside in cycle 0 and
    // fires in cycle 1 at 2.25. The lower bound limits a long step to its last five cycles.
    for (float cycle = firstCycle; cycle * length <= to; cycle += 1.0f)
      for (const auto& e : clip->events()) {
        float t = cycle * length + e.time;
        if (t > from && t <= to) out.push_back(e);
      }
  }
}

}  // namespace tr
