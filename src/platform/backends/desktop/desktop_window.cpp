/*
 * Opens an SDL window with an OpenGL context and joins it to the engine. Two small adapters do the
 * joining: one forwards the render system's drawing to the window's renderer, the other pumps SDL
 * events at the input poll. Events become pointer, touch, key and text input in pixels with a
 * bottom-left origin, or pause and quit calls on the engine. A hidden window shares the setup but
 * keeps a fixed render size and is never presented. Both adapters hold references, so the window
 * must outlive their use by the engine.
 */
#include "platform/backends/desktop/desktop_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/png.h"
#include "platform/render/render_system.h"

namespace tr {
namespace {

SDL_Window* AsWindow(void* window) { return static_cast<SDL_Window*>(window); }

// The render system owns its backend; this one draws through the window's renderer.
class WindowBackend : public RenderBackend {
 public:
  explicit WindowBackend(GlRenderer& renderer) : renderer_(renderer) {}
  glm::ivec2 ScreenSize() const override { return renderer_.ScreenSize(); }
  void BeginFrame() override { renderer_.BeginFrame(); }
  void DrawView(const CameraView& view, const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& transparent,
                const LightState& light) override {
    renderer_.DrawView(view, opaque, transparent, light);
  }
  void DrawUi(const UiDrawList& ui) override { renderer_.DrawUi(ui); }

 private:
  GlRenderer& renderer_;
};

// Turns the engine's input poll into an event pump, so SDL events are read at that point of the
// frame.
class DesktopInputSystem : public EngineSystem {
 public:
  DesktopInputSystem(DesktopWindow& window, Engine& engine) : window_(window), engine_(engine) {}
  void PollInput() override { window_.PumpEvents(engine_); }

 private:
  DesktopWindow& window_;
  Engine& engine_;
};

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // Names are lowercased, so SDL's "Left Shift" becomes "left shift". The unsigned char parameter
  // matters because tolower is undefined for negative values, which bytes of non-ASCII names can
  // be.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

// Builds the window in stages. Once the object exists, an early return lets its destructor release
// whatever was made so far; the failures before that have to clean up by themselves.
std::unique_ptr<DesktopWindow> DesktopWindow::Open(const DesktopWindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    return nullptr;
  };
  // Stops SDL from turning touches into mouse events and the reverse, so that one press is not
  // reported twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(std::string("no display for a window (") + SDL_GetError() + "); run with --headless");
  // SDL falls back to drivers that show nothing to anyone; a player needs a real screen.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    // No window object exists yet to undo the video start. The driver name was copied above, so
    // the message can still use it after the shutdown.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display for a window (SDL video driver \"" + driver + "\"); run with --headless");
  }
  // The attributes must be set before the window is created, because SDL picks the pixel format
  // from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  // A hidden window is neither resizable nor fullscreen, whatever the options ask for.
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<DesktopWindow> window(new DesktopWindow());
  window->hidden_ = options.hidden;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!window->window_) return fail(std::string("cannot open a window (") + SDL_GetError() + "); run with --headless");
  window->context_ = SDL_GL_CreateContext(AsWindow(window->window_));
  if (!window->context_)
    return fail(std::string("no usable OpenGL 3.3 context (") + SDL_GetError() + "); run with --headless");
  SDL_GL_MakeCurrent(AsWindow(window->window_), window->context_);
  // -1 asks for adaptive vsync, which lets a late frame swap at once; drivers without it refuse,
  // and plain vsync is used instead.
  if (options.vsync && !options.hidden && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (options.hidden) SDL_GL_SetSwapInterval(0);
  std::string reason;
  // A hidden window renders at exactly the requested size, while a visible one uses its drawable,
  // which on a high-DPI screen can have more pixels than the window has units.
  glm::ivec2 size = options.hidden ? glm::ivec2(options.width, options.height) : window->drawableSize();
  window->renderer_ = GlRenderer::Create(
      size, options.shaderDirectory.empty() ? std::string(TWINROAD_SHADER_DIR) : options.shaderDirectory, &reason);
  if (!window->renderer_) return fail("no usable OpenGL context: " + reason + "; run with --headless");
  window->UpdateScreenSize();
  // Starts the frame clock here, so the first delta does not count the time spent opening the
  // window.
  window->lastTicks_ = SDL_GetPerformanceCounter();
  return window;
}

std::unique_ptr<DesktopWindow> DesktopWindow::OpenOffscreen(glm::ivec2 size, std::string* error) {
  DesktopWindowOptions options;
  options.width = size.x;
  options.height = size.y;
  options.hidden = true;
  options.vsync = false;
  return Open(options, error);
}

// Also runs on a half-built window, hence the null checks. The context is made current first
// because the renderer's GL objects are deleted in whichever context is current; then context,
// window and video subsystem go in reverse order of creation.
DesktopWindow::~DesktopWindow() {
  if (context_) SDL_GL_MakeCurrent(AsWindow(window_), context_);
  renderer_.reset();  // GL objects go while their context lives
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(AsWindow(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The systems belong to the engine but refer to this window and its renderer. The returned pointer
// does not own the render system.
RenderSystem* DesktopWindow::InstallInto(Engine& engine, bool withInput) {
  if (withInput) engine.AddSystem(std::make_unique<DesktopInputSystem>(*this, engine));
  return engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<WindowBackend>(*renderer_)));
}

glm::ivec2 DesktopWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
  return {w, h};
}

// Keeps the renderer and the input on the same size. A hidden window's renderer keeps its creation
// size, and the input is told that one.
void DesktopWindow::UpdateScreenSize() {
  if (!hidden_) renderer_->SetScreenSize(drawableSize());
  Input::SetScreenSize(glm::vec2(renderer_->ScreenSize()));
}

// Mouse positions arrive in window units from the top left. With a 540x960 window and a 1080x1920
// drawable the scale is 2, so (100, 60) becomes (200, 1920 - 120) = (200, 1800). The floor of 1
// avoids dividing by zero when the window reports no size.
glm::vec2 DesktopWindow::ToPixels(float windowX, float windowY) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(AsWindow(window_), &w, &h);
  glm::vec2 drawable = glm::vec2(renderer_->ScreenSize());
  glm::vec2 scale = drawable / glm::max(glm::vec2(static_cast<float>(w), static_cast<float>(h)), glm::vec2(1.0f));
  // tr::Input has its origin at the bottom left.
  return {windowX * scale.x, drawable.y - windowY * scale.y};
}

void DesktopWindow::PumpEvents(Engine& engine) {
  // Comes before the first event is fed in, so this frame's input lands after the reset point.
  Input::BeginFrame();
  SDL_Event event;
  glm::vec2 drawable = glm::vec2(renderer_->ScreenSize());
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        engine.Quit();
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(&event, engine);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
          Input::PointerPress(ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
          Input::PointerRelease(ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
      case SDL_MOUSEMOTION:
        // While a finger drives the pointer, mouse movement must not pull it away.
        if (event.motion.which != SDL_TOUCH_MOUSEID && fingerId_ < 0)
          Input::PointerMove(ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
      case SDL_FINGERDOWN:
        ++fingers_;
        // The first finger down becomes the pointer; later ones only raise the touch count. Touch
        // positions run from 0 to 1 with y downwards, so y is flipped and scaled to the drawable
        // directly.
        if (fingerId_ < 0) {
          fingerId_ = event.tfinger.fingerId;
          Input::PointerPress({event.tfinger.x * drawable.x, (1.0f - event.tfinger.y) * drawable.y});
        }
        Input::State().touchCount = fingers_;
        break;
      case SDL_FINGERMOTION:
        if (event.tfinger.fingerId == fingerId_)
          Input::PointerMove({event.tfinger.x * drawable.x, (1.0f - event.tfinger.y) * drawable.y});
        break;
      case SDL_FINGERUP:
        // The floor at 0 covers a lift whose press was never seen.
        fingers_ = std::max(0, fingers_ - 1);
        if (event.tfinger.fingerId == fingerId_) {
          // Fingers still down do not take over the pointer; the next new touch does.
          fingerId_ = -1;
          Input::PointerRelease({event.tfinger.x * drawable.x, (1.0f - event.tfinger.y) * drawable.y});
        }
        Input::State().touchCount = fingers_;
        break;
      case SDL_KEYDOWN:
        HandleKey(&event, true);
        break;
      case SDL_KEYUP:
        HandleKey(&event, false);
        break;
      case SDL_TEXTINPUT:
        Input::TextInput(event.text.text);
        break;
      default:
        break;
    }
  }
}

// Takes an untyped pointer so that the header needs no SDL types; it must point to an SDL_Event
// holding a window event.
void DesktopWindow::HandleWindowEvent(const void* raw, Engine& engine) {
  const auto& event = *static_cast<const SDL_Event*>(raw);
  auto setPaused = [&](bool paused) {
    // Minimising commonly brings both a minimise and a focus-loss event; the engine hears only
    // about real changes.
    if (paused == paused_) return;
    paused_ = paused;
    engine.SetApplicationPaused(paused);
  };
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      setPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      setPaused(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateScreenSize();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      engine.Quit();
      break;
    default:
      break;
  }
}

void DesktopWindow::HandleKey(const void* raw, bool down) {
  const auto& key = static_cast<const SDL_Event*>(raw)->key;
  bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  // Repeats are excluded so that holding the keys does not flip the mode back and forth. The
  // return keeps this press from reaching the game.
  if (down && !key.repeat && (key.keysym.sym == SDLK_F11 || (alt && key.keysym.sym == SDLK_RETURN))) {
    ToggleFullscreen();
    return;
  }
  if (down && (key.keysym.mod & KMOD_CTRL) && key.keysym.sym == SDLK_q) {
    // There is no engine here, so a quit event is queued; the pump's loop picks it up and ends the
    // game by the same path as any other quit.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return;
  }
  std::string name = KeyName(key.keysym.sym);
  // Keys that SDL has no name for are dropped.
  if (name.empty()) return;
  if (down)
    Input::KeyPress(name);
  else
    Input::KeyRelease(name);
}

void DesktopWindow::ToggleFullscreen() {
  if (hidden_) return;
  bool full = (SDL_GetWindowFlags(AsWindow(window_)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(AsWindow(window_), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Input and renderer take the new size at once instead of waiting for the size event.
  UpdateScreenSize();
}

void DesktopWindow::Present() {
  if (hidden_) return;
  // The drawable size is queried afresh for each present and is the target for the renderer's
  // finished image.
  renderer_->PresentTo(drawableSize());
  SDL_GL_SwapWindow(AsWindow(window_));
}

bool DesktopWindow::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  // The size comes from the renderer, not the window, so it matches the pixels read back, hidden
  // window included.
  glm::ivec2 size = renderer_->ScreenSize();
  return Png::Write(file, size.x, size.y, renderer_->ReadScreen(), error);
}

float DesktopWindow::NextFrameDelta() {
  std::uint64_t now = SDL_GetPerformanceCounter();
  float delta = static_cast<float>(now - lastTicks_) / static_cast<float>(SDL_GetPerformanceFrequency());
  // The clock moves on by the full time even when the result is clamped, so the excess is dropped
  // rather than carried over: a 2.5 s stall yields 0.1 s and the next call starts fresh.
  lastTicks_ = now;
  return std::clamp(delta, 0.0f, kMaxFrameDelta);
}

}  // namespace tr
