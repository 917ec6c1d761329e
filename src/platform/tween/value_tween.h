#pragma once
#include <functional>
#include <utility>

#include "platform/tween/tween.h"

namespace tr {

// Moves any value with + and * by float (float, glm vectors, colours) from wherever it is
// when the tween starts to `end`, through a getter and a setter.
template <typename T>
class ValueTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTween(Getter getter, Setter setter, T end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  const T& StartValue() const { return start_; }
  const T& EndValue() const { return end_; }

 protected:
  void Begin() override { start_ = getter_(); }
  void GoToLoopPosition(float position) override {
    const float t = EasedFraction(position);
    setter_(start_ + (end_ - start_) * t);
  }

 private:
  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
};

}  // namespace tr
