/*
 * Turns an authored state graph into one that can be run by index. Describe reads names and texts;
 * OnLoaded then parses the parameters, and ResolveLayer replaces names by indices and hands each
 * transition to its source state or to the any-state list, with ResolveCondition checking the
 * conditions. Parameters must come first, because conditions and blends look them up by id. The
 * first problem ends the load with false.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/field_visitor.h"

namespace tr {

// Lists the graph's clips as Resolve returns them. Two originals that resolve to the same clip
// give one entry, and an original that resolves to null is left out.
std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::animationClips() const {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  if (const AnimatorController* g = graph())
    for (const auto& original : g->originalClips())
      if (auto clip = Resolve(original); clip && std::find(clips.begin(), clips.end(), clip) == clips.end())
        clips.push_back(clip);
  return clips;
}

// Only the authored values are read here; kind and id are worked out from them in OnLoaded.
void AnimatorController::Parameter::Describe(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "type", type);
  Field(v, "default", defaultValue);
}

void AnimatorController::Condition::Describe(FieldVisitor& v) {
  Field(v, "parameter", parameter);
  Field(v, "mode", mode);
  Field(v, "threshold", threshold);
}

void AnimatorController::Transition::Describe(FieldVisitor& v) {
  Field(v, "from", from);
  Field(v, "to", to);
  Field(v, "conditions", conditions);
  Field(v, "hasExitTime", hasExitTime);
  Field(v, "exitTime", exitTime);
  Field(v, "duration", duration);
  Field(v, "canTransitionToSelf", canTransitionToSelf);
}

void AnimatorController::Motion::Describe(FieldVisitor& v) {
  Field(v, "clip", clip);
  Field(v, "threshold", threshold);
}

void AnimatorController::State::Describe(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "clip", clip);
  Field(v, "speed", speed);
  Field(v, "blendParameter", blendParameter);
  Field(v, "blend", blend);
}

void AnimatorController::Layer::Describe(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "weight", weight);
  Field(v, "defaultState", defaultState);
  Field(v, "states", states);
  Field(v, "transitions", transitions);
}

void AnimatorController::Describe(FieldVisitor& v) {
  Field(v, "parameters", parameters_);
  Field(v, "layers", layers_);
}

// Returns the first match or -1; the check for duplicate names in ResolveLayer relies on it being
// the first.
int AnimatorController::Layer::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int id) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].id == id) return static_cast<int>(i);
  return -1;
}

// Goes through the hash, so it works only after OnLoaded has set the ids.
int AnimatorController::FindParameter(std::string_view name) const { return FindParameter(Animator::StringToHash(name)); }

// Each clip appears once, in order of first use, with a state's own clip before those of its
// blend; empty references are skipped.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::originalClips() const {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  auto add = [&](const AssetRef<AnimationClip>& ref) {
    if (ref && std::find(clips.begin(), clips.end(), ref.Shared()) == clips.end()) clips.push_back(ref.Shared());
  };
  for (const Layer& layer : layers_)
    for (const State& state : layer.states) {
      add(state.clip);
      for (const Motion& m : state.blend) add(m.clip);
    }
  return clips;
}

namespace {

bool ParseParameterType(const std::string& text, AnimatorController::ParameterType& out) {
  using T = AnimatorController::ParameterType;
  if (text == "float") out = T::Float;
  else if (text == "int") out = T::Int;
  else if (text == "bool") out = T::Bool;
  else if (text == "trigger") out = T::Trigger;
  else return false;
  return true;
}

bool ParseConditionMode(const std::string& text, AnimatorController::ConditionMode& out) {
  using M = AnimatorController::ConditionMode;
  if (text == "if") out = M::If;
  else if (text == "ifNot") out = M::IfNot;
  else if (text == "greater") out = M::Greater;
  else if (text == "less") out = M::Less;
  else if (text == "equals") out = M::Equals;
  else if (text == "notEqual") out = M::NotEqual;
  else return false;
  return true;
}

// The result is false in each case, so a caller can report and leave in one statement; a null
// error drops the message.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool AnimatorController::ResolveCondition(Condition& condition, std::string* error) {
  condition.parameterIndex = FindParameter(condition.parameter);
  if (condition.parameterIndex < 0) return Fail(error, "no parameter \"" + condition.parameter + "\"");
  if (!ParseConditionMode(condition.mode, condition.kind))
    return Fail(error, "unknown condition mode \"" + condition.mode + "\"");
  ParameterType type = parameters_[static_cast<std::size_t>(condition.parameterIndex)].kind;
  bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
  bool test = condition.kind == ConditionMode::If || condition.kind == ConditionMode::IfNot;
  bool equality = condition.kind == ConditionMode::Equals || condition.kind == ConditionMode::NotEqual;
  // The modes if and ifNot go with bool and trigger, the others with float and int, and equals and
  // notEqual with int alone. For a float with equals, flag and test are both false, so the first
  // half lets it through and the second rejects it.
  if (flag != test || (equality && type != ParameterType::Int))
    return Fail(error, "mode \"" + condition.mode + "\" does not fit the parameter \"" + condition.parameter + "\"");
  return true;
}

bool AnimatorController::ResolveLayer(Layer& layer, std::string* error) {
  std::string where = "layer \"" + layer.name + "\": ";
  if (layer.states.empty()) return Fail(error, where + "has no states");
  // With states Idle, Run, Idle the last one finds index 0 instead of 2 and is reported.
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (layer.FindState(layer.states[i].name) != static_cast<int>(i))
      return Fail(error, where + "two states are called \"" + layer.states[i].name + "\"");
  layer.defaultIndex = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
  if (layer.defaultIndex < 0) return Fail(error, where + "no default state \"" + layer.defaultState + "\"");
  for (State& state : layer.states) {
    // Emptied, like the any-state list below, so that resolving a layer again does not add its
    // indices twice.
    state.transitions.clear();
    state.blendParameterIndex = -1;
    if (state.blend.empty()) continue;
    state.blendParameterIndex = FindParameter(state.blendParameter);
    if (state.blendParameterIndex < 0 ||
        parameters_[static_cast<std::size_t>(state.blendParameterIndex)].kind != ParameterType::Float)
      return Fail(error, where + "state \"" + state.name + "\" blends by \"" + state.blendParameter +
                             "\", which is not a float parameter");
    // Thresholds 1, 0, 0.5 become 0, 0.5, 1; motions with equal thresholds keep their file order.
    std::stable_sort(state.blend.begin(), state.blend.end(),
                     [](const Motion& a, const Motion& b) { return a.threshold < b.threshold; });
  }
  layer.anyStateTransitions.clear();
  for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
    Transition& t = layer.transitions[i];
    std::string at = where + "transitions[" + std::to_string(i) + "]: ";
    t.toIndex = layer.FindState(t.to);
    if (t.toIndex < 0) return Fail(error, at + "no state \"" + t.to + "\"");
    // Without either there would be nothing to say when the transition starts.
    if (t.conditions.empty() && !t.hasExitTime) return Fail(error, at + "needs a condition or an exit time");
    if (t.duration < 0.0f) return Fail(error, at + "duration must not be negative");
    for (Condition& c : t.conditions) {
      // Collected apart so that the layer and the transition's position can be put in front.
      std::string why;
      if (!ResolveCondition(c, &why)) return Fail(error, at + why);
    }
    int index = static_cast<int>(i);
    // Tested before the state names, so a state called Any can be a target but not a source.
    if (t.from == "Any") {
      layer.anyStateTransitions.push_back(index);
      continue;
    }
    int from = layer.FindState(t.from);
    if (from < 0) return Fail(error, at + "no state \"" + t.from + "\"");
    // What is stored is a position in layer.transitions, in file order, so that list must not be
    // reordered afterwards.
    layer.states[static_cast<std::size_t>(from)].transitions.push_back(index);
  }
  return true;
}

bool AnimatorController::OnLoaded(std::string* error) {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    Parameter& p = parameters_[i];
    if (!ParseParameterType(p.type, p.kind))
      return Fail(error, "parameter \"" + p.name + "\": type must be float, int, bool or trigger");
    p.id = Animator::StringToHash(p.name);
    // The search ends at i or earlier, since i itself matches, so ids not yet set behind it do not
    // matter. Names are compared by hash, so two different names with the same CRC-32 are refused
    // too.
    if (FindParameter(p.id) != static_cast<int>(i)) return Fail(error, "two parameters are called \"" + p.name + "\"");
  }
  if (layers_.empty()) return Fail(error, "a controller needs at least one layer");
  for (Layer& layer : layers_)
    if (!ResolveLayer(layer, error)) return false;
  return true;
}

}  // namespace tr
