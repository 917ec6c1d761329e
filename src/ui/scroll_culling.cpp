#include "ui/scroll_culling.h"

#include "platform/core/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace tr {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace

void ScrollCulling::Describe(FieldVisitor& v) {
  Field(v, "content", content);
  Field(v, "margin", margin);
}

bool ScrollCulling::IsCulled(const GameObject& cell) const { return culled_.contains(&cell); }

// Positions are those of the last layout: a cell moves into view one frame before it is drawn
// there, which the margin covers. A cell not laid out yet stays as it is.
void ScrollCulling::LateUpdate() {
  auto* viewport = GetComponent<RectTransform>();
  if (!viewport || !content) return;
  Rect view = viewport->screenRect();
  view.min -= glm::vec2(margin);
  view.max += glm::vec2(margin);
  for (auto it = culled_.begin(); it != culled_.end();) {
    GameObject* cell = it->second.cell.Get();
    auto* rect = cell ? cell->GetComponent<RectTransform>() : nullptr;
    if (!cell || !rect || cell->transform().parent() != &content->transform() || Overlap(rect->screenRect(), view)) {
      Restore(it->second);
      it = culled_.erase(it);
    } else {
      ++it;
    }
  }
  for (Transform* child : content->transform().children()) {
    GameObject& cell = child->gameObject();
    auto* rect = cell.GetComponent<RectTransform>();
    if (!rect || !cell.activeSelf() || rect->screenRect().size() == glm::vec2(0.0f)) continue;
    if (!Overlap(rect->screenRect(), view) && !IsCulled(cell)) Cull(cell);
  }
}

void ScrollCulling::OnDisable() {
  for (auto& [cell, culled] : culled_) Restore(culled);
  culled_.clear();
}

void ScrollCulling::Cull(GameObject& cell) {
  Culled entry;
  entry.cell = &cell;
  for (const auto& component : cell.components())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled()) {
      graphic->SetEnabled(false);
      entry.graphics.emplace_back(graphic);
    }
  for (Transform* child : cell.transform().children())
    if (child->gameObject().activeSelf()) {
      child->gameObject().SetActive(false);
      entry.children.emplace_back(&child->gameObject());
    }
  culled_.emplace(&cell, std::move(entry));
}

void ScrollCulling::Restore(Culled& culled) {
  for (Ref<Graphic>& graphic : culled.graphics)
    if (graphic) graphic->SetEnabled(true);
  for (Ref<GameObject>& child : culled.children)
    if (child) child->SetActive(true);
}

}  // namespace tr
