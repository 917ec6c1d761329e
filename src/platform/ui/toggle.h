#pragma once
#include "platform/core/event_list.h"
#include "platform/ui/selectable.h"

namespace tr {

// An on/off switch. A click flips it; `onValueChanged` (with the new state) is raised only
// when the state changes. `graphic` (the check mark) shows while it is on.
class Toggle : public Selectable {
  TR_COMPONENT(Toggle)
 public:
  bool isOn = true;
  Ref<Graphic> graphic;
  EventList onValueChanged;

  void Describe(FieldVisitor& v) override;
  void UpdateVisuals() override;
  void OnPointerClick() override;

  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

 private:
  void ShowGraphic();
};

}  // namespace tr
