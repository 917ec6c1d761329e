#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/ui/selectable.h"

namespace tr {

class GameObject;
class Graphic;

class UiSystem;

struct RaycastResult {
  GameObject* gameObject;
  Graphic* graphic;
  int sortOrder;  // of the canvas
  int depth;      // drawing position on that canvas; higher is on top
};

// Casts the pointer into the raycast-target graphics of the canvases and routes presses,
// drags, releases and clicks to the selectable under the topmost hit (found from the hit
// object up its parents), and keys to the selected one.
class EventSystem {
 public:
  explicit EventSystem(UiSystem& ui) : ui_(ui) {}

  // The event system of the current engine's UI, or null.
  static EventSystem* current();

  // Every hit graphic under a screen point (pixels, origin bottom left), topmost first.
  std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition);
  // Whether the pointer is over a raycast target now.
  bool IsPointerOverUI();

  void Process(const InputState& input);

  Selectable* currentSelected() const { return selected_.Get(); }
  void SetSelected(Selectable* selectable);

  static Selectable* HandlerOf(GameObject* hit);
  // The nearest selectable above `selectable` that takes drags (a scroll view), or null.
  static Selectable* DragHandlerAbove(Selectable& selectable);

 private:
  UiSystem& ui_;
  Ref<Selectable> hovered_;
  Ref<Selectable> pressed_;
  Ref<Selectable> dragHandler_;
  glm::vec2 pressPosition_{0.0f};
  Ref<Selectable> selected_;
};

}  // namespace tr
