#pragma once
#include <optional>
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
  // The same in a buffer the event system keeps (a frame casts without allocating); valid
  // until the next cast.
  const std::vector<RaycastResult>& Hits(glm::vec2 screenPosition);
  // Whether the pointer is over a raycast target now.
  bool IsPointerOverUI();

  void Process(const InputState& input);

  // Where this frame's press landed when the interface routed it. The game reads presses after
  // the interface has acted on them, and by then the element pressed may be gone (a menu closed
  // by its own button), so a fresh cast would find nothing under the finger.
  struct PressLanding {
    bool onInterface;
    int layer;  // of the topmost element hit, when there was one
  };
  std::optional<PressLanding> PressThisFrame() const;

  Selectable* currentSelected() const { return selected_.Get(); }
  void SetSelected(Selectable* selectable);

  static Selectable* HandlerOf(GameObject* hit);
  // The nearest selectable above `selectable` that takes drags (a scroll view), or null.
  static Selectable* DragHandlerAbove(Selectable& selectable);

 private:
  UiSystem& ui_;
  std::vector<RaycastResult> hits_;
  Ref<Selectable> hovered_;
  Ref<Selectable> pressed_;
  Ref<Selectable> dragHandler_;
  glm::vec2 pressPosition_{0.0f};
  int pressFrame_ = -1;
  PressLanding pressLanding_{false, 0};
  Ref<Selectable> selected_;
};

}  // namespace tr
