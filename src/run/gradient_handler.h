#pragma once
#include "platform/core/component.h"
#include "platform/render/gradient.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"

namespace tr {

// Makes a highlighted cube run through `sample` once a second, body and trail head together.
class GradientHandler : public Component {
  TR_COMPONENT(GradientHandler)

 public:
  const int COLOR;
  Ref<Renderer> meshRenderer;
  Gradient sample;
  Ref<TrailRenderer> lineRenderer;

  GradientHandler();
  void Describe(FieldVisitor& v) override;
  void Update() override;
};

}  // namespace tr
