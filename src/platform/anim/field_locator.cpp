/*
 * Finds a float field by its path, by letting the object describe itself to a visitor that
 * compares names. prefix_ holds the path of the struct or array element being described, Push and
 * Pop keep it in step, and the first match stays in found_. The result points into the object
 * itself, or is null without a match, and must not outlive the object or a resize of an array it
 * lies in.
 */
#include "platform/anim/field_locator.h"

#include "platform/core/component.h"

namespace tr {

float* FieldLocator::Find(Component& component, std::string_view property) {
  FieldLocator locator(property);
  component.Describe(locator);
  return locator.found_;
}

float* FieldLocator::Find(Asset& asset, std::string_view property) {
  FieldLocator locator(property);
  asset.Describe(locator);
  return locator.found_;
}

// Element names start with a bracket and join without a dot: "items" and "[2]" give "items[2]",
// and a field "size" in it "items[2].size".
std::string FieldLocator::PathOf(std::string_view name) const {
  if (prefix_.empty() || name.empty() || name.front() == '[') return prefix_ + std::string(name);
  return prefix_ + "." + std::string(name);
}

void FieldLocator::Push(std::string_view name) { prefix_ = PathOf(name); }

void FieldLocator::Pop() {
  // Cuts at the last separator: "items[2]" becomes "items", and a single name becomes empty.
  // Struct and array names must therefore hold no dot or bracket.
  std::size_t cut = prefix_.find_last_of(".[");
  prefix_.resize(cut == std::string::npos ? 0 : cut);
}

void FieldLocator::Visit(std::string_view name, float& value) {
  if (!found_ && PathOf(name) == wanted_) found_ = &value;
}

template <int N> void FieldLocator::VisitVector(std::string_view name, float* values) {
  static constexpr const char* xyzw[] = {"x", "y", "z", "w"};
  static constexpr const char* rgba[] = {"r", "g", "b", "a"};
  std::string base = PathOf(name) + ".";
  // Both spellings reach the same float: "color.g" and "color.y" are index 1. The components are
  // addressed as consecutive floats starting at x.
  for (int i = 0; i < N && !found_; ++i)
    if (wanted_ == base + xyzw[i] || wanted_ == base + rgba[i]) found_ = &values[i];
}

void FieldLocator::Visit(std::string_view name, glm::vec2& value) { VisitVector<2>(name, &value.x); }
void FieldLocator::Visit(std::string_view name, glm::vec3& value) { VisitVector<3>(name, &value.x); }
void FieldLocator::Visit(std::string_view name, glm::vec4& value) { VisitVector<4>(name, &value.x); }

// Not animatable: flags, counts, text, rotations (authored as Euler angles), references.
void FieldLocator::Visit(std::string_view, bool&) {}
void FieldLocator::Visit(std::string_view, int&) {}
void FieldLocator::Visit(std::string_view, std::string&) {}
void FieldLocator::Visit(std::string_view, glm::quat&) {}
void FieldLocator::VisitRef(std::string_view, RefBase&, const RefKind&) {}
void FieldLocator::VisitAsset(std::string_view, AssetRefBase&) {}
void FieldLocator::VisitEvents(std::string_view, EventList&) {}

bool FieldLocator::BeginStruct(std::string_view name) {
  // Refusing further structs after a match cuts the walk short.
  if (found_) return false;
  Push(name);
  return true;
}

void FieldLocator::EndStruct() { Pop(); }

std::size_t FieldLocator::BeginArray(std::string_view name, std::size_t currentSize) {
  Push(name);
  return currentSize;
}

void FieldLocator::BeginElement(std::size_t index) { Push("[" + std::to_string(index) + "]"); }
void FieldLocator::EndElement() { Pop(); }
void FieldLocator::EndArray() { Pop(); }

}  // namespace tr
