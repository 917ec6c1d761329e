#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/anim/animation_curve.h"
#include "platform/core/asset.h"
#include "platform/core/event_arg.h"

namespace tr {

// A clip of key-framed curves and timed events, authored as JSON (see docs/animation.md):
//   {"type": "AnimationClip", "name": "Pop", "length": 0.3, "loop": false,
//    "curves": [{"path": "", "component": "Transform", "property": "localScale.y",
//                "interpolation": "smooth", "keys": [[0, 1], [0.1, 1.3], [0.3, 1]]}],
//    "events": [{"time": 0.3, "function": "HandleEvent", "component": "EventHolder", "int": 2}]}
// "path" names a child below the animated object ("" is the object itself). Transform
// properties: localPosition.x/y/z, localEulerAngles.x/y/z (degrees), localScale.x/y/z; any
// other component property is a float field or one channel (.x/.y/.z/.w or .r/.g/.b/.a) of
// a vector or colour field, or a name a registered property binder knows ("material._Color.r").
// An event calls a registered method by name on the animated object's components (only on
// `component` when given), with at most one argument: "bool", "int", "float" or "string".
class AnimationClip : public Asset {
  TR_ASSET(AnimationClip)
 public:
  struct Curve {
    std::string path;
    std::string component;
    std::string property;
    std::string interpolation = "smooth";
    std::vector<glm::vec2> keys;
    AnimationCurve curve;
    void Describe(FieldVisitor& v);
  };
  struct Event {
    float time = 0.0f;
    std::string function;
    std::string component;
    EventArg arg;
    void Describe(FieldVisitor& v);
  };

  void Describe(FieldVisitor& v) override;
  bool OnLoaded(std::string* error) override;

  // Clips made in code.
  void SetName(std::string name) { name_ = std::move(name); }
  void SetLoop(bool loop) { loop_ = loop; }
  void SetLength(float length) { length_ = length; }
  void AddCurve(std::string path, std::string component, std::string property, AnimationCurve curve);
  void AddEvent(float time, std::string function, EventArg arg = {}, std::string component = "");

  const std::string& name() const { return name_; }
  bool loop() const { return loop_; }
  // The given length, or else the time of the last key or event.
  float length() const;
  float averageDuration() const { return length(); }
  const std::vector<Curve>& curves() const { return curves_; }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::string name_;
  float length_ = 0.0f;
  bool loop_ = false;
  std::vector<Curve> curves_;
  std::vector<Event> events_;
};

}  // namespace tr
