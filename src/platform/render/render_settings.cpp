#include "platform/render/render_settings.h"

#include "platform/core/field_visitor.h"
#include "platform/core/scene_settings.h"

namespace tr {
namespace {

const glm::vec4 kDefaultAmbient{0.45f, 0.47f, 0.52f, 1.0f};

// The "render" group of a scene's settings.
class SceneLook final : public SceneSetting {
 public:
  AssetRef<Material> skybox;
  glm::vec4 ambientLight = kDefaultAmbient;

  void Describe(FieldVisitor& v) override {
    Field(v, "skybox", skybox);
    Field(v, "ambientLight", ambientLight);
  }
  void Apply() const override {
    RenderSettings::skybox() = skybox.Shared();
    RenderSettings::ambientLight() = ambientLight;
  }
};

// Registered with the scene loader as soon as anything that draws links this file in.
[[maybe_unused]] const bool registered = [] {
  SceneSettings::Register("render", [] { return std::make_unique<SceneLook>(); });
  return true;
}();

}  // namespace

std::shared_ptr<Material>& RenderSettings::skybox() {
  static std::shared_ptr<Material> sky;
  return sky;
}

glm::vec4& RenderSettings::ambientLight() {
  static glm::vec4 ambient = kDefaultAmbient;
  return ambient;
}

void RenderSettings::Reset() { SceneLook().Apply(); }

}  // namespace tr
