/*
 * Turns toggles off through their own SetIsOn, so each change reaches that toggle's handlers. A
 * listed reference may have gone empty, so readers test it first, and joining or leaving sweeps
 * such entries out.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/core/field_visitor.h"
#include "platform/ui/toggle.h"

namespace tr {

void ToggleGroup::Describe(FieldVisitor& v) { Field(v, "allowSwitchOff", allowSwitchOff); }

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; }))
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

// The toggle must already be on and registered: then SetIsOn(false) on the others finds another
// one on and is not refused.
void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  std::vector<Ref<Toggle>> others = toggles_;  // a change handler may join or leave the group
  for (auto& other : others)
    if (other && other.Get() != &toggle) other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
  return std::any_of(toggles_.begin(), toggles_.end(),
                     [&](const Ref<Toggle>& t) { return t && t.Get() != &toggle && t->isOn; });
}

// The first one on in join order; Toggle::JoinGroup turns a later one off by comparing itself with
// this.
Toggle* ToggleGroup::ActiveToggle() const {
  for (auto& t : toggles_)
    if (t && t->isOn) return t.Get();
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
  bool allow = allowSwitchOff;
  // Otherwise SetIsOn(false) would refuse the last toggle on.
  allowSwitchOff = true;
  std::vector<Ref<Toggle>> all = toggles_;
  for (auto& t : all)
    if (t) t->SetIsOn(false);
  allowSwitchOff = allow;
}

}  // namespace tr
