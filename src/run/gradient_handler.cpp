/*
 * Colours a mesh and the first key of a trail gradient with one sample taken each frame. Without a
 * lineRenderer, Update returns early and the mesh keeps its colour too.
 */
#include "run/gradient_handler.h"

#include <cmath>

#include "platform/core/field_visitor.h"
#include "platform/core/time.h"
#include "platform/render/shader.h"

namespace tr {

GradientHandler::GradientHandler() : COLOR(Shader::PropertyToID("_Color")) {}

void GradientHandler::Describe(FieldVisitor& v) {
  Field(v, "meshRenderer", meshRenderer);
  Field(v, "sample", sample);
  Field(v, "lineRenderer", lineRenderer);
}

void GradientHandler::Update() {
  if (!lineRenderer) return;
  float t = std::fmod(Time::time(), 1.0f);
  glm::vec4 c = sample.Evaluate(t);
  Gradient gradient = lineRenderer->colorGradient;
  std::vector<GradientColorKey> keys(2);
  keys[0] = {c, gradient.colorKeys.empty() ? 0.0f : gradient.colorKeys[0].time};
  // Keeps the second key, or uses white at 1 if there is none; further keys are dropped.
  keys[1] = gradient.colorKeys.size() > 1 ? gradient.colorKeys[1] : GradientColorKey{glm::vec4(1.0f), 1.0f};
  gradient.SetKeys(std::move(keys), gradient.alphaKeys);
  // The gradient is a copy, so it must be written back.
  lineRenderer->colorGradient = gradient;
  if (meshRenderer && meshRenderer->material()) meshRenderer->material()->SetColor(COLOR, c);
}

}  // namespace tr
