#pragma once
#include <vector>

#include "platform/core/engine_system.h"

namespace tr {

class Animation;
class Animator;
class Engine;
class GameObject;

// Advances the enabled animators and clip animations once per frame, after the tweens: by the
// scaled frame time, or by real time for those whose update mode is "unscaled".
class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& engine);

  // The system of the engine the object lives in, if one was installed.
  static AnimatorSystem* Of(const GameObject& object);

  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Add(Animation* animation);
  void Remove(Animation* animation);

  void UpdateAnimators() override;

 private:
  template <class T> static void AddTo(std::vector<T*>& list, T* item);
  template <class T> static void RemoveFrom(std::vector<T*>& list, T* item);
  template <class T> void AdvanceAll(std::vector<T*>& list, float scaled, float unscaled);

  Engine& engine_;
  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
};

// Adds the animator system to the engine once.
void InstallAnimation(Engine& engine);

}  // namespace tr
