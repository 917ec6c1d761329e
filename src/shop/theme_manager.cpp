/*
 * Puts the chosen theme's background on the main camera: a skybox if the theme has one, otherwise
 * a solid colour. On a hard level, or with no list or an id outside it, nothing changes.
 */
#include "shop/theme_manager.h"

#include "level_flow/game_context.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"

namespace tr {

void ThemeManager::Describe(FieldVisitor& v) {
  Field(v, "standartColor", standartColor);
  Field(v, "themes", themes);
}

void ThemeManager::UpdateSkin(int id) {
  if (GameContext::IsHardLevel() || !themes || id < 0 || id >= static_cast<int>(themes->Items.size())) return;
  Camera* camera = Camera::main();
  const AssetRef<Material>& skybox = themes->Items[static_cast<std::size_t>(id)].Skin.skybox;
  if (skybox) {
    if (camera) camera->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::skybox() = skybox.Shared();
  } else if (camera) {
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = standartColor;
  }
}

}  // namespace tr
