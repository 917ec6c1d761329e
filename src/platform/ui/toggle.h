#pragma once
#include "platform/core/event_list.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle_group.h"

namespace tr {

class ToggleGroup;

// An on/off switch. A click flips it; `onValueChanged` (with the new state) is raised only
// when the state changes. `graphic` (the check mark) shows while it is on.
class Toggle : public Selectable {
  TR_COMPONENT(Toggle)
 public:
  bool isOn = true;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;  // may be empty
  EventList onValueChanged;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void SetGroup(ToggleGroup* value);
  void UpdateVisuals() override;
  void OnPointerClick() override;

  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

 private:
  void ShowGraphic();
  void JoinGroup();
};

}  // namespace tr
