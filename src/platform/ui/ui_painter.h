#pragma once
#include <memory>
#include <optional>

#include "platform/gfx/ui_draw_list.h"
#include "platform/ui/rect.h"

namespace tr {

// Adds quads given in screen pixels (origin bottom left, y up) to a draw list in window
// pixels (origin top left, y down), with the alpha of the canvas groups above the graphic.
class UiPainter {
 public:
  UiPainter(UiDrawList& list, float screenHeight) : list_(list), screenHeight_(screenHeight) {}

  void SetGroupAlpha(float alpha) { groupAlpha_ = alpha; }
  // Quads are cut to this screen rect (a mask above the graphic), texture coordinates with them.
  void SetClip(const std::optional<Rect>& clip) { clip_ = clip; }
  // uvMin is the texture coordinate at the rect's top left.
  void Add(const Rect& screenRect, glm::vec4 color, std::shared_ptr<Texture> texture = nullptr,
           glm::vec2 uvMin = glm::vec2(0.0f), glm::vec2 uvMax = glm::vec2(1.0f), bool alphaMask = false);

 private:
  UiDrawList& list_;
  float screenHeight_;
  float groupAlpha_ = 1.0f;
  std::optional<Rect> clip_;
};

}  // namespace tr
