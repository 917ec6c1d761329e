#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/runtime_animator_controller.h"

namespace tr {

// States with clips, parameter-driven transitions and layers, authored as JSON (see
// docs/animation.md):
//   {"type": "AnimatorController",
//    "parameters": [{"name": "merge", "type": "trigger"}, {"name": "blend", "type": "float"}],
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//      "states": [{"name": "Idle", "clip": "animation/cube_idle.json", "speed": 1},
//                 {"name": "Lean", "blendParameter": "blend",
//                  "blend": [{"clip": "animation/lean_left.json", "threshold": -1}, ...]}],
//      "transitions": [{"from": "Any", "to": "Pop", "conditions": [{"parameter": "merge", "mode": "if"}],
//                       "duration": 0.05, "hasExitTime": false, "exitTime": 1, "canTransitionToSelf": true}]}]}
// Condition modes: "if", "ifNot" (bools and triggers), "greater", "less" (floats and ints),
// "equals", "notEqual" (ints). "exitTime" is in normalized time, "duration" in seconds.
class AnimatorController : public RuntimeAnimatorController {
  TR_ASSET(AnimatorController)
 public:
  enum class ParameterType { Float, Int, Bool, Trigger };
  enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

  struct Parameter {
    std::string name;
    std::string type;
    float defaultValue = 0.0f;  // bools: non-zero is true
    ParameterType kind = ParameterType::Float;
    int id = 0;
    void Describe(FieldVisitor& v);
  };
  struct Condition {
    std::string parameter;
    std::string mode;
    float threshold = 0.0f;
    int parameterIndex = -1;
    ConditionMode kind = ConditionMode::If;
    void Describe(FieldVisitor& v);
  };
  struct Transition {
    std::string from;
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;
    int toIndex = -1;
    void Describe(FieldVisitor& v);
  };
  struct Motion {
    AssetRef<AnimationClip> clip;
    float threshold = 0.0f;
    void Describe(FieldVisitor& v);
  };
  struct State {
    std::string name;
    AssetRef<AnimationClip> clip;
    float speed = 1.0f;
    std::string blendParameter;
    std::vector<Motion> blend;
    int blendParameterIndex = -1;
    std::vector<int> transitions;  // indices into the layer's transitions, in authored order
    void Describe(FieldVisitor& v);
  };
  struct Layer {
    std::string name;
    float weight = 1.0f;
    std::string defaultState;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultIndex = 0;
    std::vector<int> anyStateTransitions;
    int FindState(std::string_view stateName) const;
    void Describe(FieldVisitor& v);
  };

  void Describe(FieldVisitor& v) override;
  bool OnLoaded(std::string* error) override;

  // Controllers made in code: fill parameters and layers, then call Build.
  std::vector<Parameter>& parameters() { return parameters_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  std::vector<Layer>& layers() { return layers_; }
  const std::vector<Layer>& layers() const { return layers_; }
  bool Build(std::string* error) { return OnLoaded(error); }

  // Every distinct clip the states name, before any override.
  std::vector<std::shared_ptr<AnimationClip>> originalClips() const;
  int FindParameter(int id) const;
  int FindParameter(std::string_view name) const;

  const AnimatorController* graph() const override { return this; }
  std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const override {
    return original;
  }

 private:
  bool ResolveLayer(Layer& layer, std::string* error);
  bool ResolveCondition(Condition& condition, std::string* error);

  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
};

}  // namespace tr
