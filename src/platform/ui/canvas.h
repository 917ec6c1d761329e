#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

// The root of a UI tree, laid out in screen space. Its units are those of the reference
// resolution, scaled to the window: by width, by height or between the two (`matchWidthOrHeight`
// 0..1, blended in log space so that a window twice as wide and half as tall keeps the scale).
// Canvases draw in ascending `sortOrder`, later ones on top.
class Canvas : public Component {
  TR_COMPONENT(Canvas)
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;
  // Every canvas enabled on an active object, of every engine, for the interface system.
  static const std::vector<Canvas*>& Enabled();

  // Screen pixels per canvas unit for a window of the given size.
  float ScaleFactorFor(glm::vec2 screenSize) const;
  // As of the last layout.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float value) { scaleFactor_ = value; }

 private:
  float scaleFactor_ = 1.0f;
  int enabledSlot_ = -1;  // in its EnabledList
};

}  // namespace tr
