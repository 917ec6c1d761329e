#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace tr {

class Engine;
class GlRenderer;
class RenderSystem;

struct DesktopWindowOptions {
  int width = 540;  // portrait 9:16
  int height = 960;
  bool fullscreen = false;
  // A hidden window: an offscreen GL context for headless screenshots (needs a display).
  bool hidden = false;
  bool vsync = true;
  std::string title = "Twinroad";
  std::string shaderDirectory;  // empty: the game's assets/shaders
};

// The game's window: SDL2 with an OpenGL 3.3 core context, the GL renderer behind the engine's
// render system, events pumped into tr::Input and the engine's pause and quit. The window owns
// the GL renderer; the engine's render system draws through it while the window lives.
class DesktopWindow {
 public:
  // Null with a one-line reason (no display, no usable GL context).
  static std::unique_ptr<DesktopWindow> Open(const DesktopWindowOptions& options, std::string* error);
  static std::unique_ptr<DesktopWindow> OpenOffscreen(glm::ivec2 size, std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Adds the render system over this window's GL renderer to the engine and, when asked, the
  // input system that pumps this window's events at the frame's input poll.
  RenderSystem* InstallInto(Engine& engine, bool withInput = true);
  // Feeds pointer, touch, keys and screen size into tr::Input; minimise or focus loss pauses the
  // engine, coming back resumes it; closing the window asks the engine to quit.
  void PumpEvents(Engine& engine);
  // Shows the finished frame (vsync paces it).
  void Present();
  // Writes the finished frame as a PNG.
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);
  void ToggleFullscreen();
  // Seconds since the last call, clamped so that a stall never jumps the game forward.
  float NextFrameDelta();

  GlRenderer& renderer() { return *renderer_; }
  glm::ivec2 drawableSize() const;
  bool hidden() const { return hidden_; }

  static constexpr float kMaxFrameDelta = 0.1f;

 private:
  DesktopWindow() = default;
  void HandleWindowEvent(const void* event, Engine& engine);
  void HandleKey(const void* event, bool down);
  glm::vec2 ToPixels(float windowX, float windowY) const;
  void UpdateScreenSize();

  void* window_ = nullptr;
  void* context_ = nullptr;
  bool hidden_ = false;
  bool paused_ = false;
  std::int64_t fingerId_ = -1;
  std::uint64_t lastTicks_ = 0;
  int fingers_ = 0;
  std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace tr
