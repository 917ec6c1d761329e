#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_painter.h"

namespace tr {

namespace {

void FindRootCanvases(Transform& t, std::vector<Canvas*>& found) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  if (Canvas* canvas = go.GetComponent<Canvas>(); canvas && canvas->enabled()) {
    found.push_back(canvas);
    return;
  }
  for (Transform* child : t.children()) FindRootCanvases(*child, found);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(*this) {}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> canvases;
  for (Transform* root : engine_.roots()) FindRootCanvases(*root, canvases);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

void UiSystem::LayOut() {
  graphics_.clear();
  glm::vec2 screen = Input::State().screenSize;
  for (Canvas* canvas : RootCanvases()) {
    auto* root = canvas->GetComponent<RectTransform>();
    if (!root) root = canvas->gameObject().AddComponent<RectTransform>();
    for (Selectable* s : canvas->gameObject().GetComponentsInChildren<Selectable>()) s->UpdateVisuals();
    float scale = canvas->ScaleFactorFor(screen);
    canvas->SetScaleFactor(scale);
    root->LayOutAsCanvas(screen, scale);
    LayOutChildren(*root, canvas->sortOrder, std::nullopt);
  }
}

void UiSystem::LayOutChildren(RectTransform& parent, int sortOrder, std::optional<Rect> clip) {
  GameObject& go = parent.gameObject();
  if (Graphic* graphic = go.GetComponent<Graphic>(); graphic && graphic->enabled())
    graphics_.push_back({graphic, sortOrder, static_cast<int>(graphics_.size()), clip});
  if (auto* grid = go.GetComponent<GridLayoutGroup>(); grid && grid->enabled())
    grid->ArrangeChildren(parent.localRect());
  if (auto* mask = go.GetComponent<RectMask>(); mask && mask->enabled()) {
    const Rect& own = parent.screenRect();
    clip = clip ? Rect{glm::max(clip->min, own.min), glm::min(clip->max, own.max)} : own;
  }
  for (Transform* child : parent.transform().children()) {
    GameObject& childObject = child->gameObject();
    if (!childObject.activeSelf() || !childObject.IsAlive()) continue;
    auto* rect = childObject.GetComponent<RectTransform>();
    if (!rect) continue;
    if (auto* safe = childObject.GetComponent<SafeArea>(); safe && safe->enabled()) safe->Fit(*rect);
    rect->LayOut(parent.localRect(), parent.ToScreen(glm::vec2(0.0f)), parent.screenScale());
    if (auto* fitter = childObject.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled() && fitter->Fit(*rect))
      rect->LayOut(parent.localRect(), parent.ToScreen(glm::vec2(0.0f)), parent.screenScale());
    LayOutChildren(*rect, sortOrder, clip);
  }
}

void UiSystem::PollInput() {
  if (RootCanvases().empty()) return;
  events_.Process(Input::State());
}

void UiSystem::Render() {
  if (builtFrame_ != engine_.time().frameCount) BuildDrawList();
}

const UiDrawList& UiSystem::DrawList() {
  Render();
  return drawList_;
}

void UiSystem::BuildDrawList() {
  builtFrame_ = engine_.time().frameCount;
  LayOut();
  drawList_.Clear();
  UiPainter painter(drawList_, Input::State().screenSize.y);
  for (const DrawnGraphic& drawn : graphics_) {
    Graphic& graphic = *drawn.graphic;
    painter.SetGroupAlpha(GroupStateOf(graphic.gameObject()).alpha);
    painter.SetClip(drawn.clip);
    if (auto* rect = graphic.rectTransform()) graphic.Populate(painter, *rect);
  }
  if (output_) output_->quads = drawList_.quads;
}

}  // namespace tr
