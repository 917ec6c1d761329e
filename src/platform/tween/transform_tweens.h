#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/tween/shake_tween.h"
#include "platform/tween/value_tween.h"

namespace tr {

class Transform;

// Tweens on a transform, each one line over the tween manager. The transform is the target
// for KillTweens; the transform's object owns the tween, so it dies with the object.
std::shared_ptr<ValueTween<glm::vec3>> TweenScale(Transform& transform, glm::vec3 end, float duration);
std::shared_ptr<ValueTween<glm::vec3>> TweenLocalMove(Transform& transform, glm::vec3 end, float duration);
std::shared_ptr<ValueTween<glm::vec3>> TweenMove(Transform& transform, glm::vec3 end, float duration);
std::shared_ptr<ShakeTween> ShakeScale(Transform& transform, const ShakeTween::Settings& settings);
int KillTweens(Transform& transform, bool complete = false);

}  // namespace tr
