#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/gfx/ui_draw_list.h"
#include "platform/render/render_backend.h"

namespace tr {

class Camera;
class Light;
class Renderer;

// Gathers the frame's cameras, renderers and light and hands them to a backend: per camera an
// opaque pass, then transparent objects back to front; the interface goes on top at the end
// of the frame (after every system's Render, so the UI toolkit may fill ui() in its own).
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
  ~RenderSystem() override;

  RenderBackend& backend() { return *backend_; }
  // Filled by the interface each frame, in window pixels; drawn over the 3D scene.
  UiDrawList& ui() { return ui_; }

  void Render() override;
  void EndFrame() override;

  // Draws one camera now (for tools and tests).
  void RenderCamera(const Camera& camera);

 private:
  CameraView MakeView(const Camera& camera) const;
  LightState FindLight() const;
  void Collect(const CameraView& view);
  bool AddRenderer(Renderer& renderer, const CameraView& view, DrawItem& item);
  std::shared_ptr<Mesh> DynamicMesh(const Renderer& renderer);
  void SortCamerasByDepth();

  std::unique_ptr<RenderBackend> backend_;
  UiDrawList ui_;
  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> transparent_;
  struct DynamicEntry {
    std::shared_ptr<Mesh> mesh;
    bool used = false;
  };
  // Trails and particles keep their mesh while they are drawn; the map only changes when one
  // appears or goes.
  std::unordered_map<const Renderer*, DynamicEntry> dynamicMeshes_;
  std::vector<Camera*> cameras_;
  mutable std::vector<Light*> lights_;
};

}  // namespace tr
