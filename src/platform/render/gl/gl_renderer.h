#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/gl_program.h"
#include "platform/render/render_backend.h"

namespace tr {

// Draws the render system's views with OpenGL 3.3 core. It needs a current context (made by
// the desktop window or an offscreen context). The frame is drawn into an offscreen target of
// the screen size, so the same frame can be shown in a window and read back for screenshots.
class GlRenderer : public RenderBackend {
 public:
  // Null with a reason when the context is missing or too old.
  static std::unique_ptr<GlRenderer> Create(glm::ivec2 screenSize, std::string shaderDirectory, std::string* error);
  ~GlRenderer() override;

  glm::ivec2 ScreenSize() const override { return screenSize_; }
  void SetScreenSize(glm::ivec2 size);
  void BeginFrame() override;
  void DrawView(const CameraView& view, const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& transparent,
                const LightState& light) override;
  void DrawUi(const UiDrawList& ui) override;

  // Copies the finished frame to the window's framebuffer, scaled to drawableSize.
  void PresentTo(glm::ivec2 drawableSize);
  // The finished frame, RGBA rows from the top.
  std::vector<std::uint8_t> ReadScreen();
  // The colour of a render texture, rows from the top (for tests and tools).
  std::vector<std::uint8_t> ReadTexture(const Texture& renderTexture);

 private:
  struct GpuMesh;
  struct GpuTexture;
  struct RenderTarget;
  struct ProgramSlot;

  explicit GlRenderer(std::string shaderDirectory);
  bool Init(std::string* error);
  RenderTarget* TargetFor(const std::shared_ptr<Texture>& texture);
  void MakeTarget(RenderTarget& target, glm::ivec2 size);
  GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
  unsigned TextureFor(const std::shared_ptr<Texture>& texture);
  GlProgram* ProgramFor(const std::string& shader);
  void Clear(const CameraView& view);
  void DrawSky(const Material& sky);
  void RenderShadows(const CameraView& view, const std::vector<DrawItem>& opaque, const LightState& light);
  void DrawItems(const std::vector<DrawItem>& items, const CameraView& view, const LightState& light, bool transparent);
  const std::string& UniformName(const std::string& texture, const char* suffix);
  // False when a texture of the material is broken: the object is skipped.
  bool BindMaterial(GlProgram& program, const Material& material);
  void DrawMesh(const GpuMesh& mesh);
  void ForgetExpired();

  std::string shaderDirectory_;
  glm::ivec2 screenSize_{540, 960};
  std::unique_ptr<RenderTarget> screen_;
  std::unordered_map<const Texture*, std::unique_ptr<RenderTarget>> targets_;
  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<const Texture*, std::unique_ptr<GpuTexture>> textures_;
  std::unordered_map<std::string, std::unique_ptr<GlProgram>> programs_;
  std::set<std::string> reported_;  // assets already named in an error line
  // Kept between draws so that a frame allocates nothing: a uniform name built from a texture's,
  // and the interleaved vertices of a mesh that changed.
  std::string uniformName_;
  std::vector<float> vertices_;
  std::unique_ptr<GlProgram> shadowProgram_;
  std::unique_ptr<GlProgram> uiProgram_;
  unsigned shadowFbo_ = 0, shadowDepth_ = 0;
  glm::mat4 shadowMatrix_{1.0f};
  bool shadowsOn_ = false;
  unsigned white_ = 0, clear_ = 0;
  unsigned emptyVao_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0;
  int frame_ = 0;
};

}  // namespace tr
