/*
 * Turns the enabled cameras, lights and renderers into draw calls on a backend. Render takes the
 * cameras in depth order; for each one it builds a view, collects the visible renderers into an
 * opaque and a transparent list, and submits both with the light. EndFrame then draws the
 * interface and drops generated meshes that went unused, so it must follow Render. The lists are
 * members refilled for each camera, so their contents last only until the next one.
 */
#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/core/enabled_list.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"

namespace tr {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Render() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  backend_->BeginFrame();
  // A backend that draws nothing still gets BeginFrame, but cameras are neither gathered nor
  // sorted for it.
  if (!backend_->wantsDrawItems()) return;
  EnabledList<Camera>::Of(engine, cameras_);
  std::erase_if(cameras_, [](Camera* c) { return !c->enabled(); });
  SortCamerasByDepth();
  for (Camera* camera : cameras_) RenderCamera(*camera);
}

// Stable, in place: a frame allocates nothing, and there are only a few cameras.
void RenderSystem::SortCamerasByDepth() {
  // Insertion sort: the strict comparison never swaps equal depths, so such cameras keep their
  // list order. Depths 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
  for (std::size_t i = 1; i < cameras_.size(); ++i)
    for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
      std::swap(cameras_[j], cameras_[j - 1]);
}

void RenderSystem::EndFrame() {
  backend_->DrawUi(ui_);
  // Trails and particles of renderers that were not drawn this frame give back their meshes.
  std::erase_if(dynamicMeshes_, [](const auto& entry) { return !entry.second.used; });
  // Clears the marks for the next frame; an entry that DynamicMesh doesn't mark again by then is
  // erased.
  for (auto& entry : dynamicMeshes_) entry.second.used = false;
}

void RenderSystem::RenderCamera(const Camera& camera) {
  CameraView view = MakeView(camera);
  Collect(view);
  backend_->DrawView(view, opaque_, transparent_, FindLight());
}

CameraView RenderSystem::MakeView(const Camera& camera) const {
  CameraView view;
  glm::ivec2 size = camera.targetTexture ? glm::ivec2(camera.targetTexture->width, camera.targetTexture->height)
                                         : backend_->ScreenSize();
  // A target of zero height gets a square aspect instead of a division by zero.
  float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
  view.view = camera.ViewMatrix();
  view.projection = camera.ProjectionMatrix(aspect);
  view.position = camera.transform().position();
  view.forward = camera.transform().forward();
  view.clear = camera.clearFlags;
  view.background = camera.backgroundColor;
  view.sky = RenderSettings::skybox();
  view.target = camera.targetTexture.Shared();
  view.cullingMask = camera.cullingMask;
  return view;
}

LightState RenderSystem::FindLight() const {
  LightState state;
  state.ambient = glm::vec3(RenderSettings::ambientLight());
  if (Engine* engine = Engine::CurrentOrNull()) {
    EnabledList<Light>::Of(engine, lights_);
    // The first enabled light wins and later ones are ignored. With none, the LightState defaults
    // stay: a slanted white light without shadows.
    for (Light* light : lights_) {
      if (!light->enabled()) continue;
      state.direction = light->transform().forward();
      state.color = glm::vec3(light->color) * light->intensity;
      state.shadows = light->shadows;
      break;
    }
  }
  return state;
}

// One mesh per renderer, reused across frames and cameras. A second camera rebuilds it in place,
// so the backend must be finished with the data when DrawView returns.
std::shared_ptr<Mesh> RenderSystem::DynamicMesh(const Renderer& renderer) {
  DynamicEntry& entry = dynamicMeshes_[&renderer];
  entry.used = true;
  if (!entry.mesh) entry.mesh = std::make_shared<Mesh>();
  return entry.mesh;
}

bool RenderSystem::AddRenderer(Renderer& renderer, const CameraView& view, DrawItem& item) {
  if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(&renderer)) {
    if (!meshRenderer->mesh || meshRenderer->mesh->data.Empty()) return false;
    item.mesh = meshRenderer->mesh.Shared();
    item.model = renderer.transform().localToWorldMatrix();
    return true;
  }
  // Trail and particle vertices are built in world space, so a model transform would move them
  // twice.
  item.model = glm::mat4(1.0f);
  item.doubleSided = true;
  item.mesh = DynamicMesh(renderer);
  if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) {
    trail->BuildMesh(view.position, item.mesh->data);
  } else if (auto* particles = dynamic_cast<ParticleSystemRenderer*>(&renderer)) {
    // The first two columns of the inverse view matrix are the camera's right and up axes in world
    // space, which the particle quads are spread along.
    glm::mat4 camToWorld = glm::inverse(view.view);
    particles->BuildMesh(glm::vec3(camToWorld[0]), glm::vec3(camToWorld[1]), item.mesh->data);
  } else {
    return false;
  }
  item.mesh->MarkChanged();
  return !item.mesh->data.Empty();
}

void RenderSystem::Collect(const CameraView& view) {
  opaque_.clear();
  transparent_.clear();
  for (Renderer* renderer : Renderer::Enabled()) {
    if (!renderer || !renderer->enabled() || !renderer->gameObject().activeInHierarchy() || !renderer->sharedMaterial)
      continue;
    // Bit n of the mask admits layer n: a mask of 5 draws layers 0 and 2, and -1 draws all of
    // them.
    if (((view.cullingMask >> renderer->gameObject().layer()) & 1) == 0) continue;
    DrawItem item;
    if (!AddRenderer(*renderer, view, item)) continue;
    item.material = renderer->sharedMaterial.Shared();
    item.castShadows = renderer->castShadows;
    glm::vec3 center = item.mesh == nullptr ? glm::vec3(0.0f) : glm::vec3(item.model[3]);
    // Generated meshes have an identity model matrix, whose translation would place them at the
    // world origin for sorting.
    if (!dynamic_cast<MeshRenderer*>(renderer)) center = renderer->transform().position();
    item.viewDepth = glm::dot(center - view.position, view.forward);
    (item.material->transparent ? transparent_ : opaque_).push_back(std::move(item));
  }
  // Farthest first, so nearer surfaces blend over those behind them. Items at equal depth have no
  // fixed order.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
}

}  // namespace tr
