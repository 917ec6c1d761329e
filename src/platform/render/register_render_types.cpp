/*
 * Connects the render module to the engine at start-up. Types go into the type registry first,
 * then the asset database gets its PNG loader, the procedural meshes and the number atlases. A
 * missing font is the one failure handled here, and it is logged without undoing the rest.
 */
#include "platform/render/register_render_types.h"

#include "platform/core/asset_database.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/texture.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/camera_rig.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/number_atlas.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/png.h"
#include "platform/render/render_texture.h"
#include "platform/render/trail_renderer.h"

namespace tr {

void RegisterRenderTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.RegisterAsset<Material>();
  registry.RegisterAsset<Mesh>();
  registry.RegisterAsset<Texture>();
  registry.RegisterAsset<RenderTexture>();
  registry.RegisterComponent<MeshRenderer>();
  registry.RegisterComponent<Camera>();
  registry.RegisterComponent<CameraRig>();
  registry.RegisterComponent<CameraBrain>();
  registry.RegisterComponent<Light>();
  // Method adds a member function under a string name, so renaming the C++ function leaves that
  // name unchanged.
  registry.RegisterComponent<TrailRenderer>().Method("Clear", &TrailRenderer::Clear);
  registry.RegisterComponent<ParticleSystem>()
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Emit", &ParticleSystem::Emit);
  registry.RegisterComponent<ParticleSystemRenderer>();
  AssetDatabase::RegisterLoader(".png", [](const std::filesystem::path& file, std::string* error) {
    // A failed read stays null through the cast, and its reason reaches the caller through error.
    return std::static_pointer_cast<Asset>(Png::Read(file, error));
  });
  MeshBuilder::ProvideBuiltins();
  std::string error;
  // Only the font is read at this point; painting waits until an atlas is needed. On failure
  // neither atlas is provided.
  if (!NumberAtlas::ProvideAtlases(&error)) Log::Error("[Render] " + error);
}

}  // namespace tr
