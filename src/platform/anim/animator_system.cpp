/*
 * Keeps lists of animators and clip animations and advances them once per frame with scaled or
 * unscaled time. The lists hold plain pointers, so an item has to be removed before it is
 * destroyed. Items may come and go during the walk: additions go to the end, removals leave a
 * null, and the nulls are erased afterwards.
 */
#include "platform/anim/animator_system.h"

#include <algorithm>
#include <memory>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace tr {

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {
  // Whatever came to life before the system was installed.
  for (Animator* a : engine.FindObjectsOfType<Animator>())
    if (a->isActiveAndEnabled()) Add(a);
  for (Animation* a : engine.FindObjectsOfType<Animation>())
    if (a->isActiveAndEnabled()) Add(a);
}

AnimatorSystem* AnimatorSystem::Of(const GameObject& object) {
  Engine* engine = object.engine();
  return engine ? engine->GetSystem<AnimatorSystem>() : nullptr;
}

// A duplicate entry would be advanced twice per frame.
template <class T> void AnimatorSystem::AddTo(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Leaves a hole while the list may be walked; holes are closed after each update.
template <class T> void AnimatorSystem::RemoveFrom(std::vector<T*>& list, T* item) {
  // Erasing here would shift the later items down under the index in AdvanceAll, and one would
  // miss its frame.
  std::replace(list.begin(), list.end(), item, static_cast<T*>(nullptr));
}

void AnimatorSystem::Add(Animator* animator) { AddTo(animators_, animator); }
void AnimatorSystem::Remove(Animator* animator) { RemoveFrom(animators_, animator); }
void AnimatorSystem::Add(Animation* animation) { AddTo(animations_, animation); }
void AnimatorSystem::Remove(Animation* animation) { RemoveFrom(animations_, animation); }

template <class T> void AnimatorSystem::AdvanceAll(std::vector<T*>& list, float scaled, float unscaled) {
  std::size_t count = list.size();  // those enabled during the walk start next frame
  // Indexing survives a reallocation when an item is added during the walk; iterators would not.
  for (std::size_t i = 0; i < count; ++i) {
    T* item = list[i];
    if (!item || !item->IsAlive()) continue;
    engine_.Guarded(*item, "UpdateAnimators", [&] { item->Advance(item->unscaled() ? unscaled : scaled); });
  }
  std::erase_if(list, [](T* item) { return item == nullptr; });
}

void AnimatorSystem::UpdateAnimators() {
  const TimeState& time = engine_.time();
  AdvanceAll(animators_, time.deltaTime, time.unscaledDeltaTime);
  // This list is measured after the animators ran, so an Animation added by then still advances
  // this frame.
  AdvanceAll(animations_, time.deltaTime, time.unscaledDeltaTime);
}

void InstallAnimation(Engine& engine) {
  if (!engine.GetSystem<AnimatorSystem>()) engine.AddSystem(std::make_unique<AnimatorSystem>(engine));
}

}  // namespace tr
