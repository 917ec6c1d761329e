#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_layer_state.h"
#include "platform/anim/clip_mixer.h"
#include "platform/anim/property_binding.h"
#include "platform/core/component.h"

namespace tr {

// Plays a controller on its object: parameters by name or by id (StringToHash), states per
// layer with cross-fading transitions, clips sampled onto the object and its children, and the
// clips' events. The animator system advances it once per frame, after the tweens.
class Animator : public Component {
  TR_COMPONENT(Animator)
 public:
  AssetRef<RuntimeAnimatorController> controller;
  float speed = 1.0f;
  std::string updateMode = "normal";  // "unscaled" runs on real time, through pauses

  void Describe(FieldVisitor& v) override;

  // The CRC-32 of the name, read as a signed 32-bit integer ("merge" is -345401511).
  static int StringToHash(std::string_view name);
  // Lets another module expose properties of its own (a renderer's "material._Color.r").
  static void RegisterPropertyBinder(PropertyBinders::Binder binder);

  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;

  // Jumps to a state from its start (normalizedTime 0). Layer -1: the first layer that has it.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

  // For authored event lists.
  void SetTriggerNamed(std::string name) { SetTrigger(name); }
  void ResetTriggerNamed(std::string name) { ResetTrigger(name); }
  void PlayNamed(std::string stateName) { Play(stateName); }

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return playing_; }
  // Keeps the current states when the new controller plays the same graph (an override).
  void SetController(std::shared_ptr<RuntimeAnimatorController> newController);

  // For tests and tools.
  bool IsInState(std::string_view stateName, int layer = 0) const;
  std::string CurrentStateName(int layer = 0) const;
  float CurrentNormalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  // Moves the animator on by `delta` seconds (the animator system calls this every frame).
  void Advance(float delta);
  bool unscaled() const { return updateMode == "unscaled"; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Ready();
  void Rebuild();
  int ParameterIndex(int id, AnimatorController::ParameterType type) const;
  void SetValue(int id, AnimatorController::ParameterType type, float value);
  float GetValue(int id, AnimatorController::ParameterType type) const;
  void CallEvents();

  std::shared_ptr<RuntimeAnimatorController> playing_;
  const AnimatorController* graph_ = nullptr;
  std::vector<float> parameters_;
  std::vector<AnimatorLayerState> layers_;
  std::unique_ptr<ClipMixer> mixer_;
  std::vector<AnimationClip::Event> events_;
  mutable std::vector<int> warnedIds_;
};

}  // namespace tr
