#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/callback_tween.h"
#include "platform/tween/sequence.h"
#include "platform/tween/shake_tween.h"
#include "platform/tween/value_tween.h"

namespace tr {

// Owns the running tweens and moves them once per frame. Tweens made here run from the next
// Update, in the order they were made; tweens added to a sequence are run by the sequence.
class TweenManager {
 public:
  // The engine's manager, updated in the frame's tween step. It empties when the engine goes.
  static TweenManager& Main();

  TweenManager();

  template <typename T>
  std::shared_ptr<ValueTween<T>> To(typename ValueTween<T>::Getter getter,
                                    typename ValueTween<T>::Setter setter, T end, float duration) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    Add(tween);
    return tween;
  }
  std::shared_ptr<ValueTween<float>> ToFloat(ValueTween<float>::Getter getter,
                                             ValueTween<float>::Setter setter, float end, float duration) {
    return To<float>(std::move(getter), std::move(setter), end, duration);
  }
  std::shared_ptr<ValueTween<glm::vec3>> ToVector(ValueTween<glm::vec3>::Getter getter,
                                                  ValueTween<glm::vec3>::Setter setter, glm::vec3 end,
                                                  float duration) {
    return To<glm::vec3>(std::move(getter), std::move(setter), end, duration);
  }
  std::shared_ptr<ValueTween<glm::vec4>> ToColor(ValueTween<glm::vec4>::Getter getter,
                                                 ValueTween<glm::vec4>::Setter setter, glm::vec4 end,
                                                 float duration) {
    return To<glm::vec4>(std::move(getter), std::move(setter), end, duration);
  }
  std::shared_ptr<ShakeTween> Shake(ShakeTween::Getter getter, ShakeTween::Setter setter,
                                    const ShakeTween::Settings& settings);
  std::shared_ptr<Sequence> CreateSequence();
  std::shared_ptr<CallbackTween> DelayedCall(float delay, Tween::Callback callback);

  void Add(std::shared_ptr<Tween> tween);

  // Game-time tweens move by scaledDelta, real-time ones by unscaledDelta.
  void Update(float scaledDelta, float unscaledDelta);

  // Kills the running tweens whose target is `target` (not those nested in a sequence);
  // returns how many.
  int KillTarget(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  // Drops every tween without calling anything.
  void Clear();
  bool IsTweening(const void* target) const;
  std::size_t ActiveCount() const;

  // Where shakes draw their randomness; the engine's random source unless replaced.
  void SetRandomSource(ShakeTween::RandomSource random);

 private:
  void Sweep();

  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> added_;  // made during an Update, run from the next
  bool updating_ = false;
  ShakeTween::RandomSource random_;
};

}  // namespace tr
