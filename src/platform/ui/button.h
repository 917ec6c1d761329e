#pragma once
#include "platform/core/event_list.h"
#include "platform/ui/selectable.h"

namespace tr {

// Raises `onClick` when a press and its release land on it while it is interactable.
class Button : public Selectable {
  TR_COMPONENT(Button)
 public:
  EventList onClick;

  void Describe(FieldVisitor& v) override;
  void OnPointerClick() override;
  // A click from code or the automation driver, with the same rule.
  void Press();
};

}  // namespace tr
