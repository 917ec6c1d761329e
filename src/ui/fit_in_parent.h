#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

// Scales a window's content down, evenly, so that it fits the screen with `margin` canvas
// units to spare on every side: a dialog laid out for a portrait phone still fits a landscape
// window. It never scales up.
// On a card, the card's own rect must fit its parent's. On a full-screen window root, `size`
// is the area its content was laid out in around the root's centre, and it must fit the
// root's own rect (what its SafeZone leaves of the screen).
class FitInParent : public Component {
  TR_COMPONENT(FitInParent)

 public:
  glm::vec2 margin{40.0f, 40.0f};
  glm::vec2 size{0.0f, 0.0f};

  void Describe(FieldVisitor& v) override;
  void LateUpdate() override;
  // The scale for content of `content` in a room of `room`.
  static float ScaleFor(glm::vec2 content, glm::vec2 room, glm::vec2 margin);
};

}  // namespace tr
