/*
 * Runs a controller's graph on an object. Ready creates the mixer and follows changes of the
 * public controller field, SetController and Rebuild set up one value per parameter and one state
 * per layer, and Advance steps the layers, mixes their poses, applies the result and then calls
 * the events gathered. parameters_ and layers_ are indexed like the graph's own lists, so they are
 * rebuilt together with graph_. Parameters of all types are stored as floats.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include <zlib.h>

#include "platform/anim/animation_event_caller.h"
#include "platform/anim/animator_system.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"

namespace tr {

using ParameterType = AnimatorController::ParameterType;

void Animator::Describe(FieldVisitor& v) {
  Field(v, "controller", controller);
  Field(v, "speed", speed);
  Field(v, "updateMode", updateMode);
}

int Animator::StringToHash(std::string_view name) {
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
  // uLong can be wider than 32 bits; the cast through uint32_t makes the id the same on each
  // platform.
  return static_cast<int>(static_cast<std::uint32_t>(crc));
}

void Animator::RegisterPropertyBinder(PropertyBinders::Binder binder) { PropertyBinders::Register(std::move(binder)); }

void Animator::Awake() { Ready(); }

void Animator::OnEnable() {
  if (AnimatorSystem* system = AnimatorSystem::Of(gameObject())) system->Add(this);
}

void Animator::OnDisable() {
  if (AnimatorSystem* system = AnimatorSystem::Of(gameObject())) system->Remove(this);
  // A disabled animator starts over when enabled again, with its parameters at their defaults.
  Rebuild();
}

void Animator::OnDestroy() {
  if (AnimatorSystem* system = AnimatorSystem::Of(gameObject())) system->Remove(this);
}

// Meant to be called again and again: the setters, Play and Advance do so first, so a controller
// assigned to the public field takes effect without a call to SetController.
bool Animator::Ready() {
  if (!mixer_) mixer_ = std::make_unique<ClipMixer>(gameObject());
  if (controller.Shared() != playing_) SetController(controller.Shared());
  return graph_ != nullptr;
}

void Animator::Rebuild() {
  graph_ = playing_ ? playing_->graph() : nullptr;
  parameters_.clear();
  layers_.clear();
  if (!graph_) return;
  // A trigger starts unset even when the file gives it a default.
  for (const auto& p : graph_->parameters()) parameters_.push_back(p.kind == ParameterType::Trigger ? 0.0f : p.defaultValue);
  layers_.resize(graph_->layers().size());
  for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].Reset(graph_->layers()[i]);
}

void Animator::SetController(std::shared_ptr<RuntimeAnimatorController> newController) {
  // Kept only to compare addresses: the graph it points to may be gone once playing_ is replaced.
  const AnimatorController* before = graph_;
  controller = AssetRef<RuntimeAnimatorController>(newController);
  playing_ = std::move(newController);
  // With the same graph the indices still fit, so states and parameters carry on, and the next
  // Advance passes the new controller to the layers.
  if (playing_ && before && playing_->graph() == before) return;
  Rebuild();
}

// An id counts as found only when its type matches too: SetBool on an int parameter logs an error
// and changes nothing. An id is logged once per animator, so a call made every frame does not
// flood the log. With no graph the answer is -1 without a message.
int Animator::ParameterIndex(int id, ParameterType type) const {
  if (!graph_) return -1;
  int index = graph_->FindParameter(id);
  if (index >= 0 && graph_->parameters()[static_cast<std::size_t>(index)].kind == type) return index;
  if (std::find(warnedIds_.begin(), warnedIds_.end(), id) == warnedIds_.end()) {
    warnedIds_.push_back(id);
    // Indexed by the enum's value, so the order must follow ParameterType.
    static constexpr const char* kinds[] = {"float", "int", "bool", "trigger"};
    Log::Error("Animator on \"" + gameObject().name() + "\" has no " + kinds[static_cast<int>(type)] +
               " parameter with id " + std::to_string(id));
  }
  return -1;
}

void Animator::SetValue(int id, ParameterType type, float value) {
  Ready();
  int index = ParameterIndex(id, type);
  if (index >= 0) parameters_[static_cast<std::size_t>(index)] = value;
}

// Being const, it cannot call Ready: before the first set-up it returns 0.
float Animator::GetValue(int id, ParameterType type) const {
  int index = ParameterIndex(id, type);
  return index >= 0 ? parameters_[static_cast<std::size_t>(index)] : 0.0f;
}

void Animator::SetTrigger(int id) { SetValue(id, ParameterType::Trigger, 1.0f); }
void Animator::ResetTrigger(int id) { SetValue(id, ParameterType::Trigger, 0.0f); }
void Animator::SetBool(int id, bool value) { SetValue(id, ParameterType::Bool, value ? 1.0f : 0.0f); }
bool Animator::GetBool(int id) const { return GetValue(id, ParameterType::Bool) != 0.0f; }
void Animator::SetFloat(int id, float value) { SetValue(id, ParameterType::Float, value); }
float Animator::GetFloat(int id) const { return GetValue(id, ParameterType::Float); }
void Animator::SetInteger(int id, int value) { SetValue(id, ParameterType::Int, static_cast<float>(value)); }
int Animator::GetInteger(int id) const { return static_cast<int>(GetValue(id, ParameterType::Int)); }

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!Ready()) {
    Log::Error("Animator on \"" + gameObject().name() + "\" has no controller to play \"" + std::string(stateName) + "\"");
    return;
  }
  const auto& layers = graph_->layers();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // A negative layer searches them all, and the first with the state wins; an index past the end
    // matches none and ends in the error below.
    if (layer >= 0 && static_cast<std::size_t>(layer) != i) continue;
    int state = layers[i].FindState(stateName);
    if (state < 0) continue;
    layers_[i].Play(state, normalizedTime);
    return;
  }
  Log::Error("Animator on \"" + gameObject().name() + "\" has no state \"" + std::string(stateName) + "\"");
}

bool Animator::IsInState(std::string_view stateName, int layer) const { return CurrentStateName(layer) == stateName; }

std::string Animator::CurrentStateName(int layer) const {
  if (!graph_ || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return "";
  int state = layers_[static_cast<std::size_t>(layer)].state();
  return state < 0 ? "" : graph_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].name;
}

float Animator::CurrentNormalizedTime(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0.0f;
  return layers_[static_cast<std::size_t>(layer)].normalizedTime();
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && static_cast<std::size_t>(layer) < layers_.size() &&
         layers_[static_cast<std::size_t>(layer)].inTransition();
}

void Animator::Advance(float delta) {
  if (!Ready()) return;
  // At speed 0 the clock stands still, but the layers are still sampled and applied.
  delta *= speed;
  const auto& layers = graph_->layers();
  events_.clear();
  for (std::size_t i = 0; i < layers_.size(); ++i)
    layers_[i].Advance(*graph_, layers[i], *playing_, parameters_, delta, events_);
  mixer_->BeginFrame();
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    mixer_->BeginLayer();
    layers_[i].Sample(layers[i], *playing_, parameters_, *mixer_);
    // The first layer counts in full, whatever weight the file gives it.
    mixer_->EndLayer(i == 0 ? 1.0f : layers[i].weight);
  }
  mixer_->Apply();
  // Last, because a called method may swap the controller and leave the layers reference pointing
  // into the old graph.
  CallEvents();
}

void Animator::CallEvents() {
  if (events_.empty()) return;
  // A called method may play, retrigger or destroy this animator.
  std::vector<AnimationClip::Event> events = std::move(events_);
  events_.clear();
  for (const auto& e : events) {
    // Once one of them has destroyed the animator, the remaining events are dropped.
    if (!IsAlive()) break;
    CallAnimationEvent(gameObject(), e);
  }
}

}  // namespace tr
