#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/input/input.h"
#include "platform/ui/color_block.h"
#include "platform/ui/graphic.h"

namespace tr {

class RectTransform;

// The base of the widgets the pointer can use. The event system calls the pointer hooks;
// the state tints the target graphic.
class Selectable : public Component {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;

  void SetInteractable(bool value) { interactable = value; }
  // Interactable, enabled, active, and allowed by the canvas groups above it.
  bool IsInteractable() const;
  State state() const;
  // Before every layout: the state's tint on the target graphic, and what a widget shows of
  // its value (set through code, the driver or a loaded file alike).
  virtual void UpdateVisuals() { ApplyTint(); }
  void ApplyTint();
  RectTransform* rectTransform() const;

  // Event-system hooks; positions are screen pixels, origin bottom left.
  virtual void OnPointerEnter() { pointerInside_ = true; }
  virtual void OnPointerExit() { pointerInside_ = false; }
  virtual void OnPointerDown(glm::vec2 /*position*/) { pointerDown_ = true; }
  virtual void OnPointerUp(glm::vec2 /*position*/) { pointerDown_ = false; }
  virtual void OnPointerClick() {}
  virtual void OnDrag(glm::vec2 /*position*/) {}
  // Drags move it (a slider, a scroll view); a press on a button inside a scroll view turns
  // into a scroll once the finger moves.
  virtual bool HandlesDrag() const { return false; }
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // Each frame while selected: keyboard input.
  virtual void OnUpdateSelected(const InputState& /*input*/) {}

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace tr
