#pragma once
#include "platform/core/component.h"

namespace tr {

// Fades a UI subtree and turns its interaction and hit testing off together.
class CanvasGroup : public Component {
  TR_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Describe(FieldVisitor& v) override;
  void SetAlpha(float value) { alpha = value; }
};

// What the groups above an object (itself included) allow.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace tr
