#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace tr {

// The engine: owns the objects of the world, the clock, the routines and the systems, and
// runs the frame. One frame, in this order:
//  1. input is polled;
//  2. zero or more fixed steps of 0.02 s of scaled time: fixed updates, the systems' fixed
//     step (physics with its contact and trigger callbacks), routines waiting for a fixed step;
//  3. starts of components that have not started, then updates;
//  4. routines waiting for a frame, for seconds of game or real time, or on a condition;
//  5. tweens, then animators;
//  6. late updates;  7. rendering;  8. routines waiting for the end of the frame;
//  9. deferred destroys, then a requested scene change.
// With the time scale at 0 no fixed step runs and game-time waits stand still.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code talks to (the last one made and not yet gone).
  static Engine& Current();
  static Engine* CurrentOrNull();

  void Frame(float unscaledDelta);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }

  // Objects.
  GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Takes a hierarchy made outside the world (a loaded scene) and brings it to life.
  GameObject* Adopt(std::unique_ptr<GameObject> root, std::vector<std::unique_ptr<GameObject>> descendants);
  void AdoptAll(std::vector<std::unique_ptr<GameObject>> objects);
  void Destroy(Object* object, float delay = 0.0f);
  void DontDestroyOnLoad(GameObject& object);
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  GameObject* Find(std::string_view nameOrPath) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  const std::vector<Transform*>& roots() const;

  // Systems.
  template <class T> T* AddSystem(std::unique_ptr<T> system);
  template <class T> T* GetSystem() const;

  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return routines_; }

  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Lifecycle plumbing used by GameObject and Component.
  void SyncActivation(GameObject& object);
  void OnComponentAdded(Component& component);
  void OnComponentEnabledChanged(Component& component);
  // Runs a hook and reports an exception in it as one error line instead of ending the frame.
  template <class F> void Guarded(Component& component, const char* hook, F&& call);

  // Destroys every object that is not persistent (a scene unload).
  void DestroySceneObjects();
  void ProcessDestroys();

 private:
  void Register(std::unique_ptr<GameObject> object);
  void RunFixedSteps();
  void RunStarts();
  template <class F> void ForEachLive(F&& call);
  void Enable(Component& component);
  void Disable(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CompactLive();
  void ForgetPendingStart(Component& component);
  void FreeDestroyed();
  void RebuildRoots() const;

  TimeState time_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> live_;
  bool liveDirty_ = false;
  std::vector<Component*> pendingStart_;
  // Destroy queues, read from a cursor so that a burst is linear; cleared when drained.
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  std::size_t nextPendingObject_ = 0, nextPendingComponent_ = 0;
  // Destroyed objects stay in objects_ (marked done) until the outermost destroy pass ends.
  int destroyDepth_ = 0;
  bool destroyedWaiting_ = false;
  struct DelayedDestroy {
    RefBase target;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  mutable std::vector<Transform*> roots_;
  mutable bool rootsDirty_ = true;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
  RoutineScheduler routines_;
  std::unique_ptr<SceneManager> scenes_;
  double fixedAccumulator_ = 0.0;
  bool paused_ = false;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;

  friend class GameObject;
  friend class Transform;
};

// Shorthands for game code, on the current engine.
inline void Destroy(Object* object, float delay = 0.0f) { Engine::Current().Destroy(object, delay); }
inline void Destroy(const RefBase& ref, float delay = 0.0f) {
  if (ref.IsPresent()) Engine::Current().Destroy(ref.RawObject(), delay);
}
inline void DontDestroyOnLoad(GameObject& object) { Engine::Current().DontDestroyOnLoad(object); }
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return Engine::Current().Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent = nullptr) {
  return Engine::Current().Instantiate(original, position, rotation, parent);
}

template <class T> T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const auto& object : objects_) {
    if (!object->IsAlive() || (!includeInactive && !object->activeInHierarchy())) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T> std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (const auto& object : objects_) {
    if (!object->IsAlive() || (!includeInactive && !object->activeInHierarchy())) continue;
    for (T* c : object->GetComponents<T>()) found.push_back(c);
  }
  return found;
}

template <class T> T* Engine::AddSystem(std::unique_ptr<T> system) {
  T* raw = system.get();
  systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
  return raw;
}

template <class T> T* Engine::GetSystem() const {
  for (const auto& [type, system] : systems_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
  for (const auto& [type, system] : systems_)
    if (auto* typed = dynamic_cast<T*>(system.get())) return typed;
  return nullptr;
}

}  // namespace tr

#include "platform/core/log.h"

namespace tr {
template <class F> void Engine::Guarded(Component& component, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in ") + component.TypeName() + "." + hook + " on \"" +
               component.gameObject().name() + "\": " + e.what());
  }
}
}  // namespace tr
