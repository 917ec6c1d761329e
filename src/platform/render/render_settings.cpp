/*
 * Keeps the scene-wide sky and ambient light in function-local statics handed out by reference, so
 * callers assign through them and Reset restores both.
 */
#include "platform/render/render_settings.h"

namespace tr {
namespace {
const glm::vec4 kDefaultAmbient{0.45f, 0.47f, 0.52f, 1.0f};
}

std::shared_ptr<Material>& RenderSettings::skybox() {
  static std::shared_ptr<Material> sky;
  return sky;
}

glm::vec4& RenderSettings::ambientLight() {
  static glm::vec4 ambient = kDefaultAmbient;
  return ambient;
}

void RenderSettings::Reset() {
  skybox().reset();
  ambientLight() = kDefaultAmbient;
}

}  // namespace tr
