/*
 * Starts tweens on single fields of interface components, all through one helper that takes a
 * getter and a setter. The helper guards both against a component that has gone and makes the
 * component the tween's target, which is how KillUiTweens finds it.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace tr {
namespace {

// A tween on a field of a component that stops touching it once the component is gone.
template <class T, class C, class Get, class Set>
std::shared_ptr<ValueTween<T>> FieldTween(C& component, T end, float duration, Get get, Set set) {
  // The lambdas hold this reference, not the component itself, and test it on each call; once it
  // is empty the getter gives T{} and the setter does nothing.
  Ref<C> owner(&component);
  auto tween = TweenManager::Main().To<T>([owner, get]() { return owner ? get(*owner) : T{}; },
                                          [owner, set](const T& v) {
                                            if (owner) set(*owner, v);
                                          },
                                          end, duration);
  tween->SetTarget(&component);
  return tween;
}

}  // namespace

std::shared_ptr<ValueTween<glm::vec2>> TweenAnchorPos(RectTransform& rect, glm::vec2 end, float duration) {
  return FieldTween(
      rect, end, duration, [](RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, glm::vec2 v) { r.anchoredPosition = v; });
}

// The end value is a sizeDelta, not the size of the laid-out rect.
std::shared_ptr<ValueTween<glm::vec2>> TweenSize(RectTransform& rect, glm::vec2 end, float duration) {
  return FieldTween(
      rect, end, duration, [](RectTransform& r) { return r.sizeDelta; },
      [](RectTransform& r, glm::vec2 v) { r.sizeDelta = v; });
}

// Fades what is drawn under the group as well, since the painter multiplies: a group at 0.5 over a
// graphic at 0.5 draws at 0.25.
std::shared_ptr<ValueTween<float>> TweenFade(CanvasGroup& group, float end, float duration) {
  return FieldTween(
      group, end, duration, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; });
}

std::shared_ptr<ValueTween<float>> TweenFade(Graphic& graphic, float end, float duration) {
  return FieldTween(
      graphic, end, duration, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float v) { g.color.a = v; });
}

// Writes alpha too, so it competes with a TweenFade running on the same graphic.
std::shared_ptr<ValueTween<glm::vec4>> TweenColor(Graphic& graphic, glm::vec4 end, float duration) {
  return FieldTween(
      graphic, end, duration, [](Graphic& g) { return g.color; }, [](Graphic& g, glm::vec4 v) { g.color = v; });
}

// Pass the component that was tweened, not its game object.
int KillUiTweens(const void* element, bool complete) { return TweenManager::Main().KillTarget(element, complete); }

}  // namespace tr
