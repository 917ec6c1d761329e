/*
 * Loads clips from authored fields or builds them in code. For a file, Describe fills the plain
 * fields and OnLoaded then checks them, builds the curves that can be evaluated and sorts the
 * events; AddCurve and AddEvent fill the same lists directly. Both ways leave the events in time
 * order, which AddEvent's search depends on.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/field_visitor.h"

namespace tr {

namespace {

// The field visitor has no "is it there?": a reader leaves an absent field as it was, so a
// field that keeps each of two different starting values was not in the file.
template <class T> bool OptionalField(FieldVisitor& v, std::string_view name, T first, T second, EventArg& out) {
  // A file with "int": 0 leaves the first try at 0, equal to first, but turns the second try from
  // 1 into 0, so it counts as given. With no such field the tries end at 0 and 1, and out is left
  // alone.
  T value = first;
  Field(v, name, value);
  if (value == first) {
    value = second;
    Field(v, name, value);
    if (value == second) return false;
  }
  out = value;
  return true;
}

}  // namespace

void AnimationClip::Curve::Describe(FieldVisitor& v) {
  Field(v, "path", path);
  Field(v, "component", component);
  Field(v, "property", property);
  Field(v, "interpolation", interpolation);
  // curve is not a field of the file: OnLoaded builds it from these keys.
  Field(v, "keys", keys);
}

void AnimationClip::Event::Describe(FieldVisitor& v) {
  Field(v, "time", time);
  Field(v, "function", function);
  Field(v, "component", component);
  int given = 0;
  EventArg found;
  if (OptionalField<bool>(v, "bool", false, true, found)) arg = found, ++given;
  if (OptionalField<int>(v, "int", 0, 1, found)) arg = found, ++given;
  if (OptionalField<float>(v, "float", 0.0f, 1.0f, found)) arg = found, ++given;
  if (OptionalField<std::string>(v, "string", "", "?", found)) arg = found, ++given;
  // Describe returns nothing, so the mark has to travel in the name itself.
  if (given > 1) function.insert(0, "\n");  // rejected in OnLoaded
}

void AnimationClip::Describe(FieldVisitor& v) {
  Field(v, "name", name_);
  Field(v, "length", length_);
  Field(v, "loop", loop_);
  Field(v, "curves", curves_);
  Field(v, "events", events_);
}

bool AnimationClip::OnLoaded(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (name_.empty()) name_ = std::filesystem::path(path()).stem().string();
  // Zero passes, since length() then works the length out.
  if (length_ < 0.0f) return fail("length must not be negative");
  for (std::size_t i = 0; i < curves_.size(); ++i) {
    Curve& c = curves_[i];
    std::string where = "curves[" + std::to_string(i) + "]: ";
    AnimationCurve::Interpolation mode;
    if (!AnimationCurve::ParseInterpolation(c.interpolation, mode))
      return fail(where + "interpolation must be \"smooth\", \"linear\" or \"constant\"");
    if (c.component.empty() || c.property.empty()) return fail(where + "needs a component and a property");
    if (c.keys.empty()) return fail(where + "needs at least one key");
    c.curve = AnimationCurve(c.keys, mode);
  }
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event& e = events_[i];
    std::string where = "events[" + std::to_string(i) + "]: ";
    if (e.function.starts_with("\n")) return fail(where + "an event takes at most one argument");
    if (e.function.empty()) return fail(where + "needs a function");
    if (e.time < 0.0f) return fail(where + "time must not be negative");
  }
  // Stable, so events at the same time keep their file order.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  return true;
}

void AnimationClip::AddCurve(std::string path, std::string component, std::string property, AnimationCurve curve) {
  Curve& c = curves_.emplace_back();
  c.path = std::move(path);
  c.component = std::move(component);
  c.property = std::move(property);
  // Copied before the move below empties the curve; these are the sorted keys.
  c.keys = curve.keys();
  c.curve = std::move(curve);
}

void AnimationClip::AddEvent(float time, std::string function, EventArg arg, std::string component) {
  Event e{time, std::move(function), std::move(component), std::move(arg)};
  // upper_bound finds the place after equal times: a new event at 0.3 goes behind those already at
  // 0.3.
  auto at = std::upper_bound(events_.begin(), events_.end(), time, [](float t, const Event& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

// A positive length_ wins even when keys run past it. Otherwise keys ending at 0.3 and an event at
// 0.5 give 0.5, and an empty clip gives 0.
float AnimationClip::length() const {
  if (length_ > 0.0f) return length_;
  float end = 0.0f;
  for (const Curve& c : curves_) end = std::max(end, c.curve.endTime());
  for (const Event& e : events_) end = std::max(end, e.time);
  return end;
}

}  // namespace tr
