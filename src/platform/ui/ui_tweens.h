#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/tween/value_tween.h"

namespace tr {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tweens on interface elements, each one line over the tween manager, with the element as the
// target for KillUiTweens. Screens run under a paused game: call SetUpdate(true) for real time.
std::shared_ptr<ValueTween<glm::vec2>> TweenAnchorPos(RectTransform& rect, glm::vec2 end, float duration);
std::shared_ptr<ValueTween<glm::vec2>> TweenSize(RectTransform& rect, glm::vec2 end, float duration);
std::shared_ptr<ValueTween<float>> TweenFade(CanvasGroup& group, float end, float duration);
std::shared_ptr<ValueTween<float>> TweenFade(Graphic& graphic, float end, float duration);
std::shared_ptr<ValueTween<glm::vec4>> TweenColor(Graphic& graphic, glm::vec4 end, float duration);
int KillUiTweens(const void* element, bool complete = false);

}  // namespace tr
