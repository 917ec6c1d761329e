/*
 * Runs the frame and carries components through awake, enable, start, updates, disable and
 * destruction. Enabling puts a component in live_, and in pendingStart_ until it has started; the
 * update passes call only started entries of live_. Hooks may change both lists in the middle of a
 * pass, so they are walked by index, a removal leaves a null, and the gaps are closed afterwards.
 * Destroy marks and queues; ProcessDestroys later runs the hooks, and objects are freed when its
 * outermost pass ends.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/asset_database.h"
#include "platform/core/component.h"
#include "platform/core/engine_reset.h"
#include "platform/core/instantiate.h"
#include "platform/core/log.h"

namespace tr {
namespace {
Engine* currentEngine = nullptr;

// Parents come before their children, so the hooks in DestroyNow run from the root down.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)) {
  // Engines nest like a stack: the previous one becomes current again when this one goes, so they
  // must be destroyed in the reverse order of their making.
  previous_ = currentEngine;
  currentEngine = this;
  // Loaded assets carry what the game changed in them at run time (a colour scheme's theme);
  // the next engine reads them afresh. Assets made by code stay.
  EngineReset::Register("AssetDatabase", [] { AssetDatabase::Clear(); });
}

Engine::~Engine() {
  // Teardown calls no OnDisable or OnDestroy. Every object is marked before the first is freed,
  // and the objects go before the systems and the scene manager.
  routines_.Clear();
  for (auto& object : objects_) object->MarkDestroyed();
  // Children first is not needed: transforms are plain pointers and all go together.
  for (auto& object : objects_) {
    object->transform_.children_.clear();
    object->transform_.parent_ = nullptr;
  }
  objects_.clear();
  systems_.clear();
  scenes_.reset();
  currentEngine = previous_;
  // Process-wide state belongs to the outermost engine: it goes back to its start with it.
  if (!currentEngine) EngineReset::RunAll();
}

Engine& Engine::Current() {
  if (!currentEngine) throw std::logic_error("No engine is running");
  return *currentEngine;
}

Engine* Engine::CurrentOrNull() { return currentEngine; }

// ---- frame ----

void Engine::Frame(float unscaledDelta) {
  TimeState& t = time_;
  ++t.frameCount;
  // A stall is cut short for the unscaled and real-time clocks too: with a maximum of 0.1, a frame
  // of 2 s counts as 0.1 s. A negative delta counts as 0.
  t.unscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, t.maximumDeltaTime);
  t.unscaledTime += t.unscaledDeltaTime;
  t.realtimeSinceStartup += t.unscaledDeltaTime;
  float scaled = t.held ? 0.0f : t.unscaledDeltaTime * t.timeScale;

  for (auto& [type, system] : systems_) system->PollInput();

  fixedAccumulator_ += scaled;
  // The fixed steps overwrite time and deltaTime with the fixed clock, so the frame's own start is
  // kept here and both are set again after them.
  double frameStartTime = t.time;
  RunFixedSteps();

  t.time = frameStartTime + scaled;
  t.deltaTime = scaled;
  RunStarts();
  ForEachLive([this](Component& c) {
    if (c.wantsUpdate_) Guarded(c, "Update", [&] { c.Update(); });
  });

  routines_.Tick(RoutineScheduler::Phase::Frame, t);
  for (auto& [type, system] : systems_) system->UpdateTweens();
  for (auto& [type, system] : systems_) system->UpdateAnimators();
  ForEachLive([this](Component& c) {
    if (c.wantsLateUpdate_) Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
  });
  for (auto& [type, system] : systems_) system->Render();
  routines_.Tick(RoutineScheduler::Phase::EndOfFrame, t);

  // Due times are in scaled game time, so a delay stands still while the time scale is 0. This
  // comes before ProcessDestroys so that what is due goes in this same frame. Destroy is called
  // without a delay and so never adds to the list being walked.
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (t.time >= it->at) {
      if (it->target.IsPresent()) Destroy(it->target.RawObject());
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  ProcessDestroys();
  scenes_->ProcessPending();
  for (auto& [type, system] : systems_) system->EndFrame();
}

void Engine::RunFixedSteps() {
  TimeState& t = time_;
  const double step = t.fixedDeltaTime;
  // A small tolerance so that 0.02 s of accumulated float time counts as one step.
  while (fixedAccumulator_ >= step - 1e-6) {
    // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 is carried over to
    // the next frame.
    fixedAccumulator_ -= step;
    ++t.fixedStepCount;
    t.fixedTime += step;
    t.time = t.fixedTime;
    t.deltaTime = t.fixedDeltaTime;
    t.inFixedStep = true;
    // Starts run after the fixed steps of a frame, so a newly enabled component gets its first
    // FixedUpdate in a later frame than its Start.
    ForEachLive([this](Component& c) {
      if (c.wantsFixedUpdate_) Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); });
    });
    for (auto& [type, system] : systems_) system->FixedStep(t.fixedDeltaTime);
    routines_.Tick(RoutineScheduler::Phase::FixedStep, t);
    t.inFixedStep = false;
  }
  // The tolerance can let a step run slightly early and leave a tiny negative remainder.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Engine::RunStarts() {
  // Starts may enable more components; those start in this pass too.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c || !c->IsAlive() || !c->live_ || c->started_) continue;
    // Set before the call, so a Start that throws is not tried again and the component still gets
    // its updates.
    c->started_ = true;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
  // Those that were disabled before their start wait for the next one.
  std::size_t out = 0;
  for (Component* c : pendingStart_) {
    if (!c) continue;
    if (c->started_ || !c->IsAlive()) {
      c->startSlot_ = -1;
      continue;
    }
    // The slot must follow the entry: ForgetPendingStart finds the component by it, and Enable
    // takes a slot of 0 or more to mean already queued. If A has started and B still waits, B
    // moves from slot 1 to 0.
    c->startSlot_ = static_cast<int>(out);
    pendingStart_[out++] = c;
  }
  pendingStart_.resize(out);
}

template <class F> void Engine::ForEachLive(F&& call) {
  // The count is fixed at the start, so components enabled by a hook wait for the next pass.
  // Closing gaps shifts entries, so it is left until the walk is over.
  std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    if (c && c->started_) call(*c);
  }
  CompactLive();
}

void Engine::CompactLive() {
  if (!liveDirty_) return;
  std::size_t out = 0;
  for (Component* c : live_) {
    if (!c) continue;
    // Disable relies on updateSlot_ being the index in live_: when A, null, B becomes A, B, the
    // slot of B goes from 2 to 1.
    c->updateSlot_ = static_cast<int>(out);
    live_[out++] = c;
  }
  live_.resize(out);
  liveDirty_ = false;
}

void Engine::ForgetPendingStart(Component& component) {
  int slot = component.startSlot_;
  // The entry is compared with the component, so an outdated slot cannot clear someone else's
  // place.
  if (slot >= 0 && slot < static_cast<int>(pendingStart_.size()) && pendingStart_[slot] == &component)
    pendingStart_[slot] = nullptr;
  component.startSlot_ = -1;
}

// ---- lifecycle ----

void Engine::Enable(Component& c) {
  if (c.live_) return;
  // The flag and the lists are set before OnEnable runs, so a hook that disables its own component
  // finds everything in place to undo.
  c.live_ = true;
  c.updateSlot_ = static_cast<int>(live_.size());
  live_.push_back(&c);
  // A component disabled before its start keeps its place in the queue, so enabling it again must
  // not add a second entry.
  if (!c.started_ && c.startSlot_ < 0) {
    c.startSlot_ = static_cast<int>(pendingStart_.size());
    pendingStart_.push_back(&c);
  }
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::Disable(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  if (c.updateSlot_ >= 0 && c.updateSlot_ < static_cast<int>(live_.size()) && live_[c.updateSlot_] == &c)
    live_[c.updateSlot_] = nullptr;
  c.updateSlot_ = -1;
  liveDirty_ = true;
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::SyncActivation(GameObject& object) {
  if (object.engine_ != this) return;
  bool active = object.activeInHierarchy() && object.IsAlive();
  // Index loop: a hook may add components to this object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.IsAlive()) continue;
    if (active) {
      if (!c.awoken_) {
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
      }
      // Awake may have disabled or destroyed the component or deactivated the object, so the state
      // is read afresh.
      if (c.enabled_ && object.activeInHierarchy() && c.IsAlive()) Enable(c);
    } else if (c.live_) {
      Disable(c);
      routines_.StopAll(c);
    } else {
      // Disable does not stop routines, so a component that was disabled earlier may still have
      // some running; deactivating the object ends them.
      routines_.StopAll(c);
    }
  }
  // A copy, because the hooks of one child may change this object's list of children.
  std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children) SyncActivation(child->gameObject());
}

void Engine::OnComponentAdded(Component& c) {
  GameObject& object = c.gameObject();
  if (object.engine_ != this || !object.activeInHierarchy()) return;
  // Set before the hook, so that a SyncActivation set off from within Awake does not run it a
  // second time. On an inactive object, Awake is left to a later SyncActivation.
  c.awoken_ = true;
  Guarded(c, "Awake", [&] { c.Awake(); });
  if (c.enabled_ && c.IsAlive() && object.activeInHierarchy()) Enable(c);
}

void Engine::OnComponentEnabledChanged(Component& c) {
  GameObject& object = c.gameObject();
  // Expects enabled_ to hold the new value already. Before Awake nothing is done, since
  // SyncActivation reads enabled_ itself right after waking the component.
  if (object.engine_ != this || !c.awoken_ || !object.activeInHierarchy() || !c.IsAlive()) return;
  if (c.enabled_)
    Enable(c);
  else
    Disable(c);
}

// ---- objects ----

void Engine::Register(std::unique_ptr<GameObject> object) {
  object->engine_ = this;
  objects_.push_back(std::move(object));
  rootsDirty_ = true;
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = object.get();
  Register(std::move(object));
  if (parent) raw->transform().SetParent(parent, false);
  SyncActivation(*raw);
  return raw;
}

GameObject* Engine::Adopt(std::unique_ptr<GameObject> root, std::vector<std::unique_ptr<GameObject>> descendants) {
  GameObject* raw = root.get();
  // The whole hierarchy is registered before any hook runs: SyncActivation skips objects of
  // another engine, and an Awake may look for its relatives.
  Register(std::move(root));
  for (auto& d : descendants) Register(std::move(d));
  SyncActivation(*raw);
  return raw;
}

void Engine::AdoptAll(std::vector<std::unique_ptr<GameObject>> objects) {
  // Roots are noted before ownership moves, and woken only once every object is registered, so the
  // first root's Awake can find objects of the last.
  std::vector<GameObject*> roots;
  for (auto& object : objects) {
    if (!object->transform().parent()) roots.push_back(object.get());
    Register(std::move(object));
  }
  for (GameObject* root : roots) SyncActivation(*root);
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  InstanceCopy copy = CopyHierarchy(original);
  GameObject* root = copy.root.get();
  // Only copies of objects living in this engine get the suffix; a template kept outside it passes
  // its name on unchanged.
  if (original.engine_ == this) root->SetName(original.name() + "(Clone)");
  // Bring the copy into the world inactive so that its hooks see the final pose.
  bool active = root->activeSelf_;
  root->activeSelf_ = false;
  glm::vec3 position = original.transform().position();
  glm::quat rotation = original.transform().rotation();
  Adopt(std::move(copy.root), std::move(copy.descendants));
  if (parent) {
    // With worldPositionStays the copy takes the original's world pose under its new parent;
    // without a parent the flag has no effect.
    root->transform().SetParent(parent, false);
    if (worldPositionStays) root->transform().SetPositionAndRotation(position, rotation);
  }
  // The flag is written directly, so no hook runs until the call below. A copy of an inactive
  // original stays inactive.
  root->activeSelf_ = active;
  SyncActivation(*root);
  return root;
}

GameObject* Engine::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
  InstanceCopy copy = CopyHierarchy(original);
  GameObject* root = copy.root.get();
  if (original.engine_ == this) root->SetName(original.name() + "(Clone)");
  bool active = root->activeSelf_;
  root->activeSelf_ = false;
  Adopt(std::move(copy.root), std::move(copy.descendants));
  if (parent) root->transform().SetParent(parent, false);
  // Set after parenting, so that the requested pose is the final one.
  root->transform().SetPositionAndRotation(position, rotation);
  root->activeSelf_ = active;
  SyncActivation(*root);
  return root;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
  // A plain name matches an active object at any depth, the earliest registered first. For
  // "A/B/C", each active root named A is asked for "B/C", and one without it lets the search go on
  // to the next root of that name.
  auto slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  for (const auto& object : objects_) {
    if (!object->IsAlive() || !object->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) {
      if (object->name() == nameOrPath) return object.get();
    } else if (!object->transform().parent() && object->name() == first) {
      Transform* t = object->transform().Find(nameOrPath.substr(slash + 1));
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
  }
  return nullptr;
}

const std::vector<Transform*>& Engine::roots() const {
  if (rootsDirty_) RebuildRoots();
  return roots_;
}

void Engine::RebuildRoots() const {
  roots_.clear();
  for (const auto& object : objects_)
    if (!object->transform().parent() && !object->destroyDone_) roots_.push_back(&object->transform_);
  rootsDirty_ = false;
}

// Scene unloading looks only at roots, so marking a child keeps its whole hierarchy.
void Engine::DontDestroyOnLoad(GameObject& object) { object.transform().root()->gameObject().persistent_ = true; }

void Engine::Destroy(Object* object, float delay) {
  if (!object || !object->IsAlive()) return;
  if (delay > 0.0f) {
    // The target stays alive until the delay is over; if it is destroyed sooner, the entry is
    // dropped when it falls due.
    delayedDestroys_.push_back({RefBase(object), time_.time + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
    // The whole subtree counts as destroyed from here on, though its hooks run later. Only the
    // requested object is queued, as DestroyNow collects the subtree again.
    std::vector<GameObject*> subtree;
    CollectSubtree(*go, subtree);
    for (GameObject* o : subtree) {
      o->MarkDestroyed();
      for (auto& c : o->components_) c->MarkDestroyed();
    }
    pendingObjects_.push_back(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    c->MarkDestroyed();
    pendingComponents_.push_back(c);
  }
}

void Engine::ProcessDestroys() {
  ++destroyDepth_;
  // Hooks of destroyed objects may destroy more; keep going until nothing is left.
  while (nextPendingObject_ < pendingObjects_.size() || nextPendingComponent_ < pendingComponents_.size()) {
    // Single components go before objects. The cursors are members and advance before the call, so
    // a nested pass started by a hook carries on after the current entry.
    if (nextPendingComponent_ < pendingComponents_.size()) {
      DestroyComponentNow(*pendingComponents_[nextPendingComponent_++]);
      continue;
    }
    GameObject* o = pendingObjects_[nextPendingObject_++];
    if (!o->destroyDone_) DestroyNow(*o);  // done already when an ancestor went first
  }
  pendingObjects_.clear();
  pendingComponents_.clear();
  nextPendingObject_ = nextPendingComponent_ = 0;
  // A nested pass may drain the queues, but an outer one can still be using the objects, so only
  // the outermost frees them.
  if (--destroyDepth_ == 0) FreeDestroyed();
}

void Engine::DestroyComponentNow(Component& c) {
  GameObject& owner = c.gameObject();
  if (owner.destroyQueued_) return;  // goes with its object
  if (c.live_) Disable(c);
  routines_.StopAll(c);
  if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  // pendingStart_ holds plain pointers, so the entry is cleared before the component is removed
  // from its owner.
  ForgetPendingStart(c);
  owner.RemoveDestroyedComponents();
}

void Engine::DestroyNow(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // Every component in the subtree is disabled before the first OnDestroy runs.
  for (GameObject* o : subtree)
    for (auto& c : o->components_) {
      if (c->live_) Disable(*c);
      routines_.StopAll(*c);
    }
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
  // Takes the root off the child list of a parent that may live on; the links inside the subtree
  // are cut below, before the objects are freed one by one.
  root.transform_.DetachFromParent();
  for (GameObject* o : subtree) {
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
    o->destroyQueued_ = true;  // a component destroy still queued for it goes with it
    o->destroyDone_ = true;
    destroyedWaiting_ = true;
    for (auto& c : o->components_) ForgetPendingStart(*c);
  }
  rootsDirty_ = true;
}

// One pass over the objects for a whole burst of destroys, keeping the others in order.
void Engine::FreeDestroyed() {
  if (!destroyedWaiting_) return;
  destroyedWaiting_ = false;
  // Freed objects are held here until objects_ is whole again, so no destructor runs while the
  // list is half moved. Before the first gap an entry is moved onto itself, which unique_ptr
  // allows.
  std::vector<std::unique_ptr<GameObject>> freed;
  std::size_t out = 0;
  for (auto& object : objects_) {
    if (object->destroyDone_)
      freed.push_back(std::move(object));
    else
      objects_[out++] = std::move(object);
  }
  objects_.resize(out);
  rootsDirty_ = true;
  freed.clear();
}

void Engine::DestroySceneObjects() {
  for (auto& [type, system] : systems_) system->OnSceneUnloading();
  for (Transform* root : std::vector<Transform*>(roots()))
    if (!root->gameObject().persistent_) Destroy(&root->gameObject());
  // Runs at once rather than at the end of the frame; called from inside another destroy pass, the
  // memory is still freed by that outer pass.
  ProcessDestroys();
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Components that have not started yet are not told of the change.
  ForEachLive([&](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

}  // namespace tr
