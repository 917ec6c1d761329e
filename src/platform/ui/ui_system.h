#pragma once
#include <optional>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/gfx/ui_draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect.h"

namespace tr {

class Canvas;
class Engine;
class Graphic;
class RectTransform;
class Selectable;

// The engine system of the interface: lays out the canvases to the window, routes the pointer
// and keys when input is polled (add it after the system that feeds tr::Input), and builds the
// draw list that the renderer draws over the scene. Headless runs use all of it but the drawing.
class UiSystem : public EngineSystem {
 public:
  struct DrawnGraphic {
    Graphic* graphic;
    int sortOrder;
    int depth;
    std::optional<Rect> clip;  // the masks above it, in screen pixels
  };

  explicit UiSystem(Engine& engine);

  void PollInput() override;
  void Render() override;

  // This frame's quads, built once a frame when rendering (or at the first ask after it).
  const UiDrawList& DrawList();
  // Also hands each built list to this one (the render system's ui(), which it draws at the end
  // of the frame); null stops it.
  void SetOutput(UiDrawList* output) { output_ = output; }
  EventSystem& eventSystem() { return events_; }

  // Lays every canvas out for the current screen size; the hit test runs it too, so that it
  // sees changes made earlier in the frame.
  void LayOut();
  const std::vector<DrawnGraphic>& graphicsInDrawOrder() const { return graphics_; }
  const std::vector<Canvas*>& RootCanvases() const;

 private:
  void LayOutChildren(RectTransform& parent, int sortOrder, std::optional<Rect> clip);
  void BuildDrawList();

  Engine& engine_;
  EventSystem events_;
  UiDrawList drawList_;
  UiDrawList* output_ = nullptr;
  std::vector<DrawnGraphic> graphics_;
  long long builtFrame_ = -1;
  // Buffers kept between frames so that a frame allocates nothing.
  struct CanvasPlace {
    Canvas* canvas;
    int begin, length;  // its sibling indexes from the root, in placePath_
  };
  mutable std::vector<Canvas*> rootCanvases_;
  mutable std::vector<CanvasPlace> canvasPlaces_;
  mutable std::vector<int> placePath_;
  std::vector<Canvas*> layoutCanvases_;
  std::vector<Selectable*> selectables_;
};

// Registers the UI's component and asset types and the font loader.
void RegisterUiTypes();

}  // namespace tr
