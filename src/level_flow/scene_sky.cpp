/*
 * Copies the scene's sky and ambient light into the global render settings.
 */
#include "level_flow/scene_sky.h"

#include "platform/core/field_visitor.h"
#include "platform/render/render_settings.h"

namespace tr {

void SceneSky::Describe(FieldVisitor& v) {
  Field(v, "sky", sky);
  Field(v, "ambientLight", ambientLight);
}

void SceneSky::Awake() {
  // Without a sky the previous skybox stays.
  if (sky) RenderSettings::skybox() = sky.Shared();
  RenderSettings::ambientLight() = ambientLight;
}

}  // namespace tr
