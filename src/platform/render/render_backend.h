#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gfx/mesh.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/ui_draw_list.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"

namespace tr {

struct DrawItem {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  glm::mat4 model{1.0f};
  bool castShadows = false;
  bool doubleSided = false;  // trails and particles
  float viewDepth = 0.0f;  // distance along the camera's forward axis, for sorting
};

struct LightState {
  glm::vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
  glm::vec3 color{1.0f};
  glm::vec3 ambient{0.45f};
  bool shadows = false;
};

struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  CameraClearFlags clear = CameraClearFlags::SolidColor;
  glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
  std::shared_ptr<Material> sky;
  std::shared_ptr<Texture> target;  // null: the screen
  int cullingMask = -1;
};

// What the render system hands a graphics backend: one call per camera, then the interface.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual glm::ivec2 ScreenSize() const = 0;
  // Before the first camera of a frame.
  virtual void BeginFrame() {}
  // opaque in any order; transparent already sorted back to front.
  virtual void DrawView(const CameraView& view, const std::vector<DrawItem>& opaque,
                        const std::vector<DrawItem>& transparent, const LightState& light) = 0;
  virtual void DrawUi(const UiDrawList& ui) = 0;
  // False for a backend that draws nothing: the render system then skips gathering the views.
  virtual bool wantsDrawItems() const { return true; }
};

// For headless runs: every component works, nothing is drawn.
class NullRenderBackend : public RenderBackend {
 public:
  explicit NullRenderBackend(glm::ivec2 size = {540, 960}) : size_(size) {}
  glm::ivec2 ScreenSize() const override { return size_; }
  void DrawView(const CameraView&, const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& transparent,
                const LightState&) override {
    ++views;
    lastItemCount = opaque.size() + transparent.size();
  }
  void DrawUi(const UiDrawList&) override {}
  bool wantsDrawItems() const override { return false; }
  int views = 0;
  std::size_t lastItemCount = 0;

 private:
  glm::ivec2 size_;
};

}  // namespace tr
