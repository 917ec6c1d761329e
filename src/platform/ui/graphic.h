#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

class RectTransform;
class UiPainter;

// Anything drawn on a canvas. `color` is the authored colour; a selectable's state tint and a
// toggle's show/hide multiply it when drawn. Raycast targets take part in hit testing.
class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  void Describe(FieldVisitor& v) override;
  void SetColor(glm::vec4 value) { color = value; }

  RectTransform* rectTransform() const;
  void SetTint(glm::vec4 tint) { tint_ = tint; }
  glm::vec4 tint() const { return tint_; }
  // The extra alpha a toggle uses to show its check mark.
  void SetShownAlpha(float alpha) { shownAlpha_ = alpha; }
  glm::vec4 drawnColor() const { return Tinted(color); }
  glm::vec4 Tinted(glm::vec4 c) const;

  virtual void Populate(UiPainter& painter, const RectTransform& rect) = 0;
  virtual bool Raycast(glm::vec2 screenPoint) const;

 private:
  glm::vec4 tint_{1.0f};
  float shownAlpha_ = 1.0f;
};

}  // namespace tr
