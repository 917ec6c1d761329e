/*
 * Holds the tweens in two lists and advances the first on each Update. While that walk runs, a new
 * tween goes to the second list and joins the first afterwards, so callbacks can add or kill
 * tweens without the vector changing under the loop. Finished tweens, and ones taken into a
 * sequence, stay listed until a sweep, so the queries filter with the same test the sweep uses.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine_reset.h"
#include "platform/math/random.h"

namespace tr {

TweenManager& TweenManager::Main() {
  static TweenManager manager;
  // The hook registers once, on the first call. The manager is static and lives until the program
  // ends, so the hook empties it instead of destroying it.
  static const bool registered = [] {
    EngineReset::Register("TweenManager", [] { manager.Clear(); });
    return true;
  }();
  (void)registered;
  return manager;
}

TweenManager::TweenManager() : random_([] { return Random::Value(); }) {}

std::shared_ptr<ShakeTween> TweenManager::Shake(ShakeTween::Getter getter, ShakeTween::Setter setter,
                                                const ShakeTween::Settings& settings) {
  auto tween = std::make_shared<ShakeTween>(std::move(getter), std::move(setter), settings, random_);
  Add(tween);
  return tween;
}

std::shared_ptr<Sequence> TweenManager::CreateSequence() {
  auto sequence = std::make_shared<Sequence>();
  Add(sequence);
  return sequence;
}

std::shared_ptr<CallbackTween> TweenManager::DelayedCall(float delay, Tween::Callback callback) {
  auto call = std::make_shared<CallbackTween>(std::move(callback));
  call->SetDelay(delay);
  Add(call);
  return call;
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
  if (!tween) return;
  (updating_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  updating_ = true;
  // By index: callbacks may kill tweens, and new ones wait in added_.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& tween = *tweens_[i];
    // Tested at each turn, because a callback earlier in this walk may have killed this tween or
    // put it in a sequence, which then moves it.
    if (!tween.IsActive() || tween.IsNested()) continue;
    tween.Advance(tween.IsRealtime() ? unscaledDelta : scaledDelta);
  }
  updating_ = false;
  Sweep();
  for (auto& tween : added_) tweens_.push_back(std::move(tween));
  added_.clear();
}

// A tween whose target was not set has a null one, so a null argument matches those.
int TweenManager::KillTarget(const void* target, bool complete) {
  int killed = 0;
  // A completing kill runs callbacks, which may add tweens: walk a copy.
  const auto running = tweens_;
  for (const auto& tween : running) {
    if (tween->IsActive() && !tween->IsNested() && tween->Target() == target) {
      tween->Kill(complete);
      ++killed;
    }
  }
  for (const auto& tween : added_) {
    if (tween->IsActive() && !tween->IsNested() && tween->Target() == target) {
      tween->Kill(complete);
      ++killed;
    }
  }
  if (!updating_) Sweep();
  return killed;
}

void TweenManager::KillAll(bool complete) {
  const auto running = tweens_;
  for (const auto& tween : running) {
    if (!tween->IsNested()) tween->Kill(complete);
  }
  if (!updating_) Sweep();
}

bool TweenManager::IsTweening(const void* target) const {
  const auto matches = [&](const std::shared_ptr<Tween>& tween) {
    return tween->IsActive() && !tween->IsNested() && tween->Target() == target;
  };
  return std::any_of(tweens_.begin(), tweens_.end(), matches) ||
         std::any_of(added_.begin(), added_.end(), matches);
}

std::size_t TweenManager::ActiveCount() const {
  const auto active = [](const std::shared_ptr<Tween>& tween) { return tween->IsActive() && !tween->IsNested(); };
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), active) +
                                  std::count_if(added_.begin(), added_.end(), active));
}

// Kills before dropping, because callers may still hold these shared pointers and would otherwise
// see an active tween that nothing advances.
void TweenManager::Clear() {
  for (const auto& tween : tweens_) tween->Kill();
  for (const auto& tween : added_) tween->Kill();
  if (updating_) return;  // the running update sweeps them
  tweens_.clear();
  added_.clear();
}

void TweenManager::SetRandomSource(ShakeTween::RandomSource random) { random_ = std::move(random); }

// For a nested tween this gives up only the manager's pointer; the sequence goes on running it.
void TweenManager::Sweep() {
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) { return !tween->IsActive() || tween->IsNested(); });
}

}  // namespace tr
