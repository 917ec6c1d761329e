/*
 * Turns the enabled canvases into one list of quads, at most once per frame number. LayOut sorts
 * the root canvases, walks each tree of rects from parent to child and records the enabled
 * graphics in graphics_; BuildDrawList then lets them add their quads in that same order. The walk
 * hands down the clip of the masks, and the painter applies it. The lists are members that each
 * pass clears and refills, so their contents last only until the next pass.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <span>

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

bool ShowsCanvas(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->enabled();
}

// A canvas that draws on its own: the first canvas of its object, with no canvas above it.
bool IsRootCanvas(const Canvas& canvas) {
  const GameObject& object = canvas.gameObject();
  if (!canvas.IsAlive() || !canvas.enabled() || !object.activeInHierarchy() || object.GetComponent<Canvas>() != &canvas)
    return false;
  // A disabled canvas above does not count, so a nested canvas becomes a root once the one above
  // it is switched off.
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (ShowsCanvas(t->gameObject())) return false;
  return true;
}

// As GetComponentsInChildren<Selectable>() would list them, into a buffer kept between frames.
void CollectSelectables(const GameObject& object, std::vector<Selectable*>& out) {
  // An inactive object ends the walk for its whole subtree, but only when it is in a world;
  // outside one the activity test is skipped.
  if (object.IsInWorld() && !object.activeInHierarchy()) return;
  for (const auto& c : object.components())
    if (c->IsAlive() && ComponentKind::Is<Selectable>(*c)) out.push_back(static_cast<Selectable*>(c.get()));
  for (Transform* child : object.transform().children()) CollectSelectables(child->gameObject(), out);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(*this) {}

// The enabled canvases come from their own list, so a frame never walks the scene for them. They
// are ordered by sort order, then as a walk of the hierarchy from the roots would meet them.
const std::vector<Canvas*>& UiSystem::RootCanvases() const {
  rootCanvases_.clear();
  canvasPlaces_.clear();
  placePath_.clear();
  for (Canvas* canvas : Canvas::Enabled()) {
    // The list of enabled canvases is shared between engines, so those of another engine are
    // passed over.
    if (!canvas || canvas->gameObject().engine() != &engine_ || !IsRootCanvas(*canvas)) continue;
    auto begin = static_cast<int>(placePath_.size());
    // Indexes are gathered from the canvas up and then reversed, so that the root's comes first: a
    // canvas at index 2 under a root at index 1 pushes 2, 1 and ends as 1, 2.
    for (const Transform* t = &canvas->transform(); t; t = t->parent()) placePath_.push_back(t->GetSiblingIndex());
    std::reverse(placePath_.begin() + begin, placePath_.end());
    // An offset and a length, not a pointer, because placePath_ may move while later canvases add
    // to it.
    canvasPlaces_.push_back({canvas, begin, static_cast<int>(placePath_.size()) - begin});
  }
  auto path = [this](const CanvasPlace& p) {
    return std::span<const int>(placePath_.data() + p.begin, static_cast<std::size_t>(p.length));
  };
  std::sort(canvasPlaces_.begin(), canvasPlaces_.end(), [&](const CanvasPlace& a, const CanvasPlace& b) {
    if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
    auto pa = path(a), pb = path(b);
    // With equal sort orders the path 0, 5 comes before 1, 2: the first index that differs
    // decides.
    return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
  });
  for (const CanvasPlace& place : canvasPlaces_) rootCanvases_.push_back(place.canvas);
  return rootCanvases_;
}

void UiSystem::LayOut() {
  graphics_.clear();
  glm::vec2 screen = Input::State().screenSize;
  layoutCanvases_ = RootCanvases();  // a copy: the hooks below may ask for the list again
  for (Canvas* canvas : layoutCanvases_) {
    auto* root = canvas->GetComponent<RectTransform>();
    if (!root) root = canvas->gameObject().AddComponent<RectTransform>();
    selectables_.clear();
    CollectSelectables(canvas->gameObject(), selectables_);
    for (Selectable* s : selectables_) s->UpdateVisuals();
    float scale = canvas->ScaleFactorFor(screen);
    canvas->SetScaleFactor(scale);
    root->LayOutAsCanvas(screen, scale);
    LayOutChildren(*root, canvas->sortOrder, std::nullopt);
  }
}

// The clip is passed by value, so a mask narrows it for its own subtree and leaves the siblings
// alone.
void UiSystem::LayOutChildren(RectTransform& parent, int sortOrder, std::optional<Rect> clip) {
  GameObject& go = parent.gameObject();
  // Recorded before the mask below is applied: a mask does not cut the graphic on its own object.
  if (Graphic* graphic = go.GetComponent<Graphic>(); graphic && graphic->enabled())
    graphics_.push_back({graphic, sortOrder, static_cast<int>(graphics_.size()), clip});
  // The grid arranges the children before the loop lays them out, so its placing counts in this
  // same pass.
  if (auto* grid = go.GetComponent<GridLayoutGroup>(); grid && grid->enabled())
    grid->ArrangeChildren(parent.localRect());
  if (auto* mask = go.GetComponent<RectMask>(); mask && mask->enabled()) {
    const Rect& own = parent.screenRect();
    // Masks that do not overlap leave min beyond max; UiPainter::Add then finds every cut empty
    // and drops the quads.
    clip = clip ? Rect{glm::max(clip->min, own.min), glm::min(clip->max, own.max)} : own;
  }
  for (Transform* child : parent.transform().children()) {
    GameObject& childObject = child->gameObject();
    if (!childObject.activeSelf() || !childObject.IsAlive()) continue;
    auto* rect = childObject.GetComponent<RectTransform>();
    // A child without a RectTransform also ends the walk for everything under it.
    if (!rect) continue;
    if (auto* safe = childObject.GetComponent<SafeArea>(); safe && safe->enabled()) safe->Fit(*rect);
    rect->LayOut(parent.localRect(), parent.ToScreen(glm::vec2(0.0f)), parent.screenScale());
    // The fitter runs on a rect that is already laid out; when it returns true the rect is laid
    // out again, before its own children are placed against it.
    if (auto* fitter = childObject.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled() && fitter->Fit(*rect))
      rect->LayOut(parent.localRect(), parent.ToScreen(glm::vec2(0.0f)), parent.screenScale());
    LayOutChildren(*rect, sortOrder, clip);
  }
}

void UiSystem::PollInput() {
  // A cheap test: the event system finds the root canvases itself when it casts.
  if (Canvas::Enabled().empty()) return;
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
  // Set before the work starts, so a call to DrawList() from within the build returns instead of
  // starting another build.
  builtFrame_ = engine_.time().frameCount;
  LayOut();
  drawList_.Clear();
  UiPainter painter(drawList_, Input::State().screenSize.y);
  for (const DrawnGraphic& drawn : graphics_) {
    Graphic& graphic = *drawn.graphic;
    // The painter keeps its alpha and clip until they are set again; without both calls a graphic
    // would be drawn with those of the one before it.
    painter.SetGroupAlpha(GroupStateOf(graphic.gameObject()).alpha);
    painter.SetClip(drawn.clip);
    if (auto* rect = graphic.rectTransform()) graphic.Populate(painter, *rect);
  }
  // A copy, so DrawList() still returns this frame's quads whatever the receiver does with its
  // own.
  if (output_) output_->quads = drawList_.quads;
}

}  // namespace tr
