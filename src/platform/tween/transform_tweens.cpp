/*
 * Builds tweens that read and write a transform through small getter and setter closures, created
 * on the main TweenManager. The closures hold a Ref to the game object and test it before each
 * use, so that once the object is gone they read a fixed value and write nothing. Each tween is
 * tagged with the transform's address as its target, which KillTweens passes on, and with the game
 * object as its owner.
 */
#include "platform/tween/transform_tweens.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween_manager.h"

namespace tr {
namespace {

template <class Get, class Set>
std::shared_ptr<ValueTween<glm::vec3>> VectorTween(Transform& transform, glm::vec3 end, float duration, Get get,
                                                   Set set) {
  Ref<GameObject> owner(&transform.gameObject());
  auto tween = TweenManager::Main().ToVector(
      [owner, get]() { return owner ? get(owner->transform()) : glm::vec3(0.0f); },
      [owner, set](glm::vec3 v) {
        if (owner) set(owner->transform(), v);
      },
      end, duration);
  // These setters return a plain Tween&, so the typed pointer is returned separately.
  tween->SetTarget(&transform).SetOwner(transform.gameObject());
  return tween;
}

}  // namespace

std::shared_ptr<ValueTween<glm::vec3>> TweenScale(Transform& transform, glm::vec3 end, float duration) {
  return VectorTween(
      transform, end, duration, [](Transform& t) { return t.localScale(); },
      [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); });
}

std::shared_ptr<ValueTween<glm::vec3>> TweenLocalMove(Transform& transform, glm::vec3 end, float duration) {
  return VectorTween(
      transform, end, duration, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); });
}

std::shared_ptr<ValueTween<glm::vec3>> TweenMove(Transform& transform, glm::vec3 end, float duration) {
  return VectorTween(
      transform, end, duration, [](Transform& t) { return t.position(); },
      [](Transform& t, glm::vec3 v) { t.SetPosition(v); });
}

std::shared_ptr<ShakeTween> ShakeScale(Transform& transform, const ShakeTween::Settings& settings) {
  Ref<GameObject> owner(&transform.gameObject());
  // The fallback here is a scale of one, the unscaled size, where VectorTween falls back to zero.
  auto tween = TweenManager::Main().Shake(
      [owner]() { return owner ? owner->transform().localScale() : glm::vec3(1.0f); },
      [owner](glm::vec3 v) {
        if (owner) owner->transform().SetLocalScale(v);
      },
      settings);
  tween->SetTarget(&transform).SetOwner(transform.gameObject());
  return tween;
}

int KillTweens(Transform& transform, bool complete) { return TweenManager::Main().KillTarget(&transform, complete); }

}  // namespace tr
