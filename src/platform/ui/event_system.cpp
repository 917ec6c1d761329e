#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace tr {

EventSystem* EventSystem::current() {
  Engine* engine = Engine::CurrentOrNull();
  UiSystem* ui = engine ? engine->GetSystem<UiSystem>() : nullptr;
  return ui ? &ui->eventSystem() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPosition) { return Hits(screenPosition); }

const std::vector<RaycastResult>& EventSystem::Hits(glm::vec2 screenPosition) {
  ui_.LayOut();
  std::vector<RaycastResult>& hits = hits_;
  hits.clear();
  for (const UiSystem::DrawnGraphic& drawn : ui_.graphicsInDrawOrder()) {
    Graphic& graphic = *drawn.graphic;
    if (!graphic.IsAlive() || !graphic.raycastTarget || !graphic.isActiveAndEnabled()) continue;
    if (drawn.clip && !drawn.clip->Contains(screenPosition)) continue;
    if (!graphic.Raycast(screenPosition)) continue;
    if (!GroupStateOf(graphic.gameObject()).blocksRaycasts) continue;
    hits.push_back({&graphic.gameObject(), &graphic, drawn.sortOrder, drawn.depth});
  }
  // Topmost first, ties kept in draw order. An insertion sort: a handful of hits, and
  // std::stable_sort would allocate its buffer every frame.
  auto above = [](const RaycastResult& a, const RaycastResult& b) {
    return a.sortOrder != b.sortOrder ? a.sortOrder > b.sortOrder : a.depth > b.depth;
  };
  for (std::size_t i = 1; i < hits.size(); ++i)
    for (std::size_t j = i; j > 0 && above(hits[j], hits[j - 1]); --j) std::swap(hits[j], hits[j - 1]);
  return hits;
}

std::optional<EventSystem::PressLanding> EventSystem::PressThisFrame() const {
  if (pressFrame_ != Time::frameCount()) return std::nullopt;
  return pressLanding_;
}

bool EventSystem::IsPointerOverUI() { return !Hits(Input::mousePosition()).empty(); }

Selectable* EventSystem::HandlerOf(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (Selectable* s = t->gameObject().FindComponent<Selectable>([](Selectable& c) { return c.isActiveAndEnabled(); }))
      return s;
  return nullptr;
}

Selectable* EventSystem::DragHandlerAbove(Selectable& selectable) {
  auto drags = [](Selectable& c) { return c.isActiveAndEnabled() && c.HandlesDrag(); };
  for (Transform* t = selectable.transform().parent(); t; t = t->parent())
    if (Selectable* s = t->gameObject().FindComponent<Selectable>(drags)) return s;
  return nullptr;
}

void EventSystem::SetSelected(Selectable* selectable) {
  Selectable* previous = selected_.Get();
  if (previous == selectable) return;
  // Stored before the callbacks, so OnDeselect already sees the new selection. If it selects
  // something else, the outdated OnSelect is skipped.
  selected_ = selectable;
  if (previous) previous->OnDeselect();
  if (selectable && selected_.Get() == selectable) selectable->OnSelect();
}

void EventSystem::Process(const InputState& input) {
  glm::vec2 position = input.pointerPosition;
  // What the cast found is read now: a callback below may cast again into the same buffer.
  const std::vector<RaycastResult>& hits = Hits(position);
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
  bool onInterface = !hits.empty();
  Selectable* under = onInterface ? HandlerOf(top) : nullptr;

  if (under != hovered_.Get()) {
    if (Selectable* old = hovered_.Get()) old->OnPointerExit();
    hovered_ = under;
    if (under) under->OnPointerEnter();
  }
  if (input.pointerDown) {
    pressFrame_ = Time::frameCount();
    pressLanding_ = {onInterface, top ? top->layer() : 0};
    pressed_ = under;
    pressPosition_ = position;
    dragHandler_ = under && !under->HandlesDrag() ? DragHandlerAbove(*under) : nullptr;
    if (under) under->OnPointerDown(position);
    // A press selects what it lands on (an input field starts editing) and deselects the rest.
    SetSelected(under && under->IsInteractable() ? under : nullptr);
  } else if (input.pointerHeld) {
    Selectable* target = pressed_.Get();
    // A finger that moves off its press is scrolling, not pressing: the press ends without a click.
    float threshold = std::max(8.0f, 0.01f * input.screenSize.y);
    if (target && dragHandler_ && glm::distance(position, pressPosition_) > threshold) {
      Selectable* scroller = dragHandler_.Get();
      dragHandler_ = nullptr;
      target->OnPointerUp(position);
      pressed_ = scroller;
      scroller->OnPointerDown(pressPosition_);
      target = scroller;
    }
    if (target) target->OnDrag(position);
  }
  if (input.pointerUp) {
    if (Selectable* target = pressed_.Get()) {
      pressed_ = nullptr;
      target->OnPointerUp(position);
      // Both ends of the click must land on it; the hit is taken again (the press may have changed the UI).
      const std::vector<RaycastResult>& now = Hits(position);
      if (!now.empty() && HandlerOf(now.front().gameObject) == target && target->IsAlive()) target->OnPointerClick();
    }
  }
  if (Selectable* selected = selected_.Get()) selected->OnUpdateSelected(input);
}

}  // namespace tr
