#pragma once
#include <vector>

#include "platform/core/component.h"

namespace tr {

class Toggle;

// Keeps at most one of its toggles on (tabs, a choice of one). Toggles join it through their
// `group` field when they wake.
class ToggleGroup : public Component {
  TR_COMPONENT(ToggleGroup)
 public:
  // Whether the toggle that is on may be turned off, leaving none on.
  bool allowSwitchOff = false;

  void Describe(FieldVisitor& v) override;

  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle& toggle);
  bool AnyTogglesOn() const;
  bool AnyOtherOn(const Toggle& toggle) const;
  Toggle* ActiveToggle() const;
  void SetAllTogglesOff();

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace tr
